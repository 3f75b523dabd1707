/*
 * Lets the user put together an HTML form control by control and inserts its markup into the page.
 * The entry fields describe one control; Add copies them into controls_, clears them and redraws
 * the list. choices_ and controls_ hold the data and its selection, and after a button changes
 * either one the matching widget is filled again from it. Ok joins the action, the method, the
 * listed controls and a control still being composed, inserts the fragment and closes the window.
 */
#include "windows/form_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/insert_markup.h"

namespace quillfen {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString Shown(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Gives the text as UTF-8, the encoding that Shown reads.
std::string Typed(const QLineEdit* field) {
    return field->text().toStdString();
}

// A field under the heading `text`, which is also its name for a screen
// reader.
QLabel* Heading(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

}  // namespace

// The widgets are created without a parent and get one when their layout is installed in a window
// or group box. A new member widget must therefore be put into a layout, or it is neither shown in
// the window nor deleted with it.
HTML_Form::HTML_Form(QWidget* parent, EditorBuffer& buffer)
    : BuilderDialog(parent, EscKey::Cancels, EnterKey::ClicksDefault),
      buffer_(buffer),
      actionField_(Named(new QLineEdit, "actionField")),
      methodGroup_(new QButtonGroup(this)),
      getOption_(Named(new QRadioButton(QStringLiteral("GET")), "getOption")),
      postOption_(Named(new QRadioButton(QStringLiteral("POST")), "postOption")),
      fields_(new QFormLayout),
      kindChoice_(Named(new QComboBox, "kindChoice")),
      labelField_(Named(new QLineEdit, "labelField")),
      nameField_(Named(new QLineEdit, "nameField")),
      valueLabel_(Named(new QLabel, "valueLabel")),
      valueField_(Named(new QLineEdit, "valueField")),
      sizeField_(Named(new QLineEdit, "sizeField")),
      maxLengthField_(Named(new QLineEdit, "maxLengthField")),
      rowsField_(Named(new QLineEdit, "rowsField")),
      columnsField_(Named(new QLineEdit, "columnsField")),
      textField_(Named(new MultiLineField, "textField")),
      checkedBox_(Named(new QCheckBox(QStringLiteral("Checked")), "checkedBox")),
      choicesCombo_(Named(new SimpleComboBox, "choicesCombo")),
      addChoiceButton_(Named(new QPushButton(QStringLiteral("Add Choice")), "addChoiceButton")),
      removeChoiceButton_(
          Named(new QPushButton(QStringLiteral("Remove Choice")), "removeChoiceButton")),
      multipleBox_(Named(new QCheckBox(QStringLiteral("Multiple Choice")), "multipleBox")),
      addButton_(Named(new QPushButton(QStringLiteral("Add")), "addButton")),
      controlsList_(Named(new QListWidget, "controlsList")),
      removeButton_(Named(new QPushButton(QStringLiteral("Remove")), "removeButton")),
      upButton_(Named(new QPushButton(QStringLiteral("Move Up")), "upButton")),
      downButton_(Named(new QPushButton(QStringLiteral("Move Down")), "downButton")),
      okButton_(Named(new QPushButton(QStringLiteral("&Ok")), "okButton")),
      cancelButton_(Named(new QPushButton(QStringLiteral("&Cancel")), "cancelButton")) {
    setObjectName(QStringLiteral("HTML_Form"));
    setWindowTitle(QStringLiteral("Quillfen - Form"));

    auto* method = new QGroupBox(QStringLiteral("Method"));
    auto* methods = new QHBoxLayout(method);
    // A button group is exclusive by default, so checking one method unchecks the other, and Ok
    // need only ask about GET.
    for (QRadioButton* option : {getOption_, postOption_}) {
        methods->addWidget(option);
        methodGroup_->addButton(option);
    }
    // Checked before the first TabStopAtCheckedOption call, so that call already finds a checked
    // option.
    postOption_->setChecked(true);
    TabStopAtCheckedOption(*methodGroup_);
    // The signal comes for the option going off and for the one going on, so the handler looks at
    // the whole group and not at a single button.
    connect(methodGroup_, &QButtonGroup::buttonToggled, this,
            [this] { TabStopAtCheckedOption(*methodGroup_); });
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(Heading(QStringLiteral("Action"), actionField_));
    formRow->addWidget(actionField_, 1);
    formRow->addWidget(method);
    actionField_->setMinimumWidth(300);

    auto* control = new QGroupBox(QStringLiteral("Control"));
    auto* controlLayout = new QVBoxLayout(control);
    BuildControlFields();
    controlLayout->addLayout(fields_);
    controlLayout->addWidget(addButton_, 0, Qt::AlignRight);
    // Enter adds the control being composed and leaves the window open; Ok has to be chosen
    // itself.
    addButton_->setDefault(true);

    auto* listButtons = new QVBoxLayout;
    for (QPushButton* button : {removeButton_, upButton_, downButton_}) {
        listButtons->addWidget(button);
    }
    listButtons->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(controlsList_, 1);
    listRow->addLayout(listButtons);
    controlsList_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    // Keeps the window at the size its layout asks for, so it grows and shrinks as ShowKindFields
    // shows and hides rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(formRow);
    layout->addWidget(control);
    layout->addWidget(Heading(QStringLiteral("Controls"), controlsList_));
    layout->addLayout(listRow);
    layout->addLayout(buttons);

    // Connected after BuildControlFields has filled the box, so choosing the first kind there does
    // not reach ShowKindFields. The call near the end of the constructor makes up for it.
    connect(kindChoice_, &QComboBox::currentIndexChanged, this, &HTML_Form::ShowKindFields);
    connect(addChoiceButton_, &QPushButton::clicked, this, &HTML_Form::AddChoice);
    connect(removeChoiceButton_, &QPushButton::clicked, this, [this] {
        choices_.Remove();
        RefreshChoices();
    });
    // The pick is recorded in choices_ first and then shown from there, like a change made by the
    // buttons.
    connect(choicesCombo_, &SimpleComboBox::Picked, this, [this](int position) {
        choices_.Select(position);
        RefreshChoices();
    });
    connect(addButton_, &QPushButton::clicked, this, &HTML_Form::AddControl);
    // Remove, Move Up and Move Down work on the selection held in controls_, not on the list
    // widget, and redraw the list afterwards.
    connect(removeButton_, &QPushButton::clicked, this, [this] {
        controls_.Remove();
        RefreshControls();
    });
    connect(upButton_, &QPushButton::clicked, this, [this] {
        controls_.Up();
        RefreshControls();
    });
    connect(downButton_, &QPushButton::clicked, this, [this] {
        controls_.Down();
        RefreshControls();
    });
    // Carries the user's selection into controls_, with -1 for none. Without it the three buttons
    // would act on an old selection.
    connect(controlsList_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = controlsList_->selectedItems();
        controls_.Select(selected.isEmpty() ? -1 : controlsList_->row(selected.front()));
    });
    connect(okButton_, &QPushButton::clicked, this, &HTML_Form::Ok);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the choice field adds the choice, not the control.
    choicesCombo_->Field()->installEventFilter(this);

    // Follows the order on screen, with the choice box giving two stops, its field and its list.
    // Rows hidden for the present kind stay in the chain, and Qt passes over them.
    ChainTabOrder({actionField_,
                   getOption_,
                   postOption_,
                   kindChoice_,
                   labelField_,
                   nameField_,
                   valueField_,
                   sizeField_,
                   maxLengthField_,
                   rowsField_,
                   columnsField_,
                   textField_,
                   checkedBox_,
                   choicesCombo_->Field(),
                   choicesCombo_->List(),
                   addChoiceButton_,
                   removeChoiceButton_,
                   multipleBox_,
                   addButton_,
                   controlsList_,
                   removeButton_,
                   upButton_,
                   downButton_,
                   okButton_,
                   cancelButton_});
    // Sets the rows for the kind selected at the start, for which no signal was received.
    ShowKindFields();
    actionField_->setFocus();
    AllowAnyLength(*this);
}

// Adds one form row for each property that some kind of control can have; ShowKindFields then
// shows those that apply. The kinds are added in table order, and ShowKindFields and Entry use the
// box's index as an index into kFormControlKinds, so the box must not be sorted or given other
// entries.
void HTML_Form::BuildControlFields() {
    for (const FormControlKindInfo& info : kFormControlKinds) {
        kindChoice_->addItem(Shown(info.caption));
    }
    fields_->addRow(Heading(QStringLiteral("Kind"), kindChoice_), kindChoice_);
    fields_->addRow(Heading(QStringLiteral("Label"), labelField_), labelField_);
    fields_->addRow(Heading(QStringLiteral("Name"), nameField_), nameField_);
    // Not made by Heading, because its text and the field's accessible name change with the kind.
    valueLabel_->setBuddy(valueField_);
    fields_->addRow(valueLabel_, valueField_);
    fields_->addRow(Heading(QStringLiteral("Size"), sizeField_), sizeField_);
    fields_->addRow(Heading(QStringLiteral("Maximum Length"), maxLengthField_), maxLengthField_);
    fields_->addRow(Heading(QStringLiteral("Rows"), rowsField_), rowsField_);
    fields_->addRow(Heading(QStringLiteral("Columns"), columnsField_), columnsField_);
    fields_->addRow(Heading(QStringLiteral("Initial Text"), textField_), textField_);
    fields_->addRow(QString(), checkedBox_);
    checkedBox_->setAccessibleName(checkedBox_->text());

    // Holds the choice box and its two buttons in one widget, so that the form layout can show or
    // hide them as a single row.
    auto* choices = new QWidget;
    auto* choiceButtons = new QVBoxLayout;
    choiceButtons->addWidget(addChoiceButton_);
    choiceButtons->addWidget(removeChoiceButton_);
    choiceButtons->addStretch();
    auto* choicesLayout = new QHBoxLayout(choices);
    choicesLayout->setContentsMargins(0, 0, 0, 0);
    choicesLayout->addWidget(choicesCombo_, 1);
    choicesLayout->addLayout(choiceButtons);
    fields_->addRow(Heading(QStringLiteral("Choices"), choicesCombo_->Field()), choices);
    choicesCombo_->SetLabel(QStringLiteral("Choices"));
    fields_->addRow(QString(), multipleBox_);
    multipleBox_->setAccessibleName(multipleBox_->text());
    // Keeps these buttons from taking over Enter from Add when they have the focus.
    for (QPushButton* button : {addChoiceButton_, removeChoiceButton_}) {
        button->setAutoDefault(false);
    }
    // Room for four lines of text and 12 pixels more.
    textField_->setFixedHeight(textField_->fontMetrics().lineSpacing() * 4 + 12);
}

// Needs a current kind; the box is filled before the first call and is not editable, so its index
// is 0 or more. Only the visibility of rows changes: typed text stays in hidden fields, and Entry
// reads those too.
void HTML_Form::ShowKindFields() {
    const FormControlKindInfo& info = kFormControlKinds[kindChoice_->currentIndex()];
    const QString prompt = Shown(info.valuePrompt);
    valueLabel_->setText(prompt);
    valueField_->setAccessibleName(prompt);
    // A kind with an empty prompt has no value row.
    fields_->setRowVisible(valueField_, !info.valuePrompt.empty());
    for (QWidget* field : {sizeField_, maxLengthField_}) {
        fields_->setRowVisible(field, info.sizes);
    }
    // The casts give the list one element type, as the line edits and the text field are of
    // different classes.
    for (QWidget* field : {static_cast<QWidget*>(rowsField_), static_cast<QWidget*>(columnsField_),
                           static_cast<QWidget*>(textField_)}) {
        fields_->setRowVisible(field, info.area);
    }
    fields_->setRowVisible(checkedBox_, info.checkable);
    // The parent is the holder widget made in BuildControlFields, which is what the form layout
    // knows as the row's field.
    fields_->setRowVisible(choicesCombo_->parentWidget(), info.choices);
    fields_->setRowVisible(multipleBox_, info.choices);
}

// Returning true ends the key press here; passed on, it could click the default button and add the
// whole control. Both the main Enter key and the one on the keypad are caught. Other events go to
// the base class.
bool HTML_Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == choicesCombo_->Field() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AddChoice();
            return true;
        }
    }
    return BuilderDialog::eventFilter(watched, event);
}

void HTML_Form::AddChoice() {
    // As in the list windows: empty choices are accepted.
    choices_.Add(choicesCombo_->Text());
    // Entry counts text left in this field as one more choice, so without clearing it the choice
    // would be taken twice.
    choicesCombo_->ClearText();
    RefreshChoices();
}

// The control is read from the fields before ClearEntry empties them.
void HTML_Form::AddControl() {
    controls_.Add(Entry());
    ClearEntry();
    RefreshControls();
}

// Empties the fields for the next control, hidden ones included. The kind is kept, so several
// controls of one kind can be added in a row.
void HTML_Form::ClearEntry() {
    for (QLineEdit* field : {labelField_, nameField_, valueField_, sizeField_, maxLengthField_,
                             rowsField_, columnsField_}) {
        field->clear();
    }
    textField_->clear();
    checkedBox_->setChecked(false);
    multipleBox_->setChecked(false);
    // Drops the choices together with their selection; RefreshChoices below then empties the box.
    choices_ = {};
    choicesCombo_->ClearText();
    RefreshChoices();
}

// Copies the fields whatever the kind, without looking at which rows are visible. It changes
// nothing in the window, so Ok can call it just to see whether something is being composed.
FormControl HTML_Form::Entry() const {
    FormControl control;
    control.kind = kFormControlKinds[kindChoice_->currentIndex()].kind;
    control.label = Typed(labelField_);
    control.name = Typed(nameField_);
    control.value = Typed(valueField_);
    control.size = Typed(sizeField_);
    control.maxLength = Typed(maxLengthField_);
    control.rows = Typed(rowsField_);
    control.columns = Typed(columnsField_);
    control.text = textField_->Text();
    control.checked = checkedBox_->isChecked();
    control.choices = choices_.Items();
    // A choice typed but not yet added still counts: with Red and Green added and Blue in the
    // field, the control gets three choices. It goes at the end, so the selected position still
    // means the same choice.
    if (const std::string typed = choicesCombo_->Text(); !typed.empty()) {
        control.choices.push_back(typed);
    }
    control.selected = choices_.Selection();
    control.multiple = multipleBox_->isChecked();
    return control;
}

// Starts from the controls in their listed order. The window closes only after the markup has been
// inserted.
void HTML_Form::Ok() {
    FormValues form{Typed(actionField_),
                    getOption_->isChecked() ? FormMethod::Get : FormMethod::Post,
                    controls_.Items()};
    // A control being composed is written last rather than lost.
    if (FormControl entry = Entry(); !IsBlank(entry)) {
        form.controls.push_back(std::move(entry));
    }
    InsertMarkup(buffer_, FormFragment(form));
    accept();
}

void HTML_Form::RefreshChoices() {
    choicesCombo_->Show(choices_.Items(), choices_.Selection());
}

// Clearing the list and selecting a row would emit itemSelectionChanged, whose handler writes to
// controls_: the clearing would set its selection to -1 before it is read below. The signals are
// therefore blocked until the list is complete.
void HTML_Form::RefreshControls() {
    const QSignalBlocker blocker(controlsList_);
    controlsList_->clear();
    for (const FormControl& control : controls_.Items()) {
        controlsList_->addItem(QString::fromStdString(ControlSummary(control)));
    }
    // A negative selection means none, and the fresh list is left without a current row.
    if (controls_.Selection() >= 0) {
        controlsList_->setCurrentRow(controls_.Selection());
    }
}

// The window lives on the stack for this one call, so each use starts with empty fields, no
// controls and POST checked.
void ShowFormBuilder(QWidget* parent, EditorBuffer& buffer) {
    HTML_Form dialog(parent, buffer);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
