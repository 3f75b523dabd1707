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

QString Shown(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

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

HTML_Form::HTML_Form(QWidget* parent, EditorBuffer& buffer)
    : BuilderDialog(parent, EscKey::Cancels, EnterKey::ClicksDefault),
      buffer_(buffer),
      actionField(Named(new QLineEdit, "actionField")),
      methodGroup_(new QButtonGroup(this)),
      getOption(Named(new QRadioButton(QStringLiteral("GET")), "getOption")),
      postOption(Named(new QRadioButton(QStringLiteral("POST")), "postOption")),
      fields_(new QFormLayout),
      kindChoice(Named(new QComboBox, "kindChoice")),
      labelField(Named(new QLineEdit, "labelField")),
      nameField(Named(new QLineEdit, "nameField")),
      valueLabel(Named(new QLabel, "valueLabel")),
      valueField(Named(new QLineEdit, "valueField")),
      sizeField(Named(new QLineEdit, "sizeField")),
      maxLengthField(Named(new QLineEdit, "maxLengthField")),
      rowsField(Named(new QLineEdit, "rowsField")),
      columnsField(Named(new QLineEdit, "columnsField")),
      textField(Named(new MultiLineField, "textField")),
      checkedBox(Named(new QCheckBox(QStringLiteral("Checked")), "checkedBox")),
      choicesCombo(Named(new SimpleComboBox, "choicesCombo")),
      addChoiceButton(Named(new QPushButton(QStringLiteral("Add Choice")), "addChoiceButton")),
      removeChoiceButton(
          Named(new QPushButton(QStringLiteral("Remove Choice")), "removeChoiceButton")),
      multipleBox(Named(new QCheckBox(QStringLiteral("Multiple Choice")), "multipleBox")),
      addButton(Named(new QPushButton(QStringLiteral("Add")), "addButton")),
      controlsList(Named(new QListWidget, "controlsList")),
      removeButton(Named(new QPushButton(QStringLiteral("Remove")), "removeButton")),
      upButton(Named(new QPushButton(QStringLiteral("Move Up")), "upButton")),
      downButton(Named(new QPushButton(QStringLiteral("Move Down")), "downButton")),
      okButton(Named(new QPushButton(QStringLiteral("&Ok")), "okButton")),
      cancelButton(Named(new QPushButton(QStringLiteral("&Cancel")), "cancelButton")) {
    setObjectName(QStringLiteral("HTML_Form"));
    setWindowTitle(QStringLiteral("Quillfen - Form"));

    auto* method = new QGroupBox(QStringLiteral("Method"));
    auto* methods = new QHBoxLayout(method);
    for (QRadioButton* option : {getOption, postOption}) {
        methods->addWidget(option);
        methodGroup_->addButton(option);
    }
    postOption->setChecked(true);
    TabStopAtCheckedOption(*methodGroup_);
    connect(methodGroup_, &QButtonGroup::buttonToggled, this,
            [this] { TabStopAtCheckedOption(*methodGroup_); });
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(Heading(QStringLiteral("Action"), actionField));
    formRow->addWidget(actionField, 1);
    formRow->addWidget(method);
    actionField->setMinimumWidth(300);

    auto* control = new QGroupBox(QStringLiteral("Control"));
    auto* controlLayout = new QVBoxLayout(control);
    BuildControlFields();
    controlLayout->addLayout(fields_);
    controlLayout->addWidget(addButton, 0, Qt::AlignRight);
    addButton->setDefault(true);

    auto* listButtons = new QVBoxLayout;
    for (QPushButton* button : {removeButton, upButton, downButton}) {
        listButtons->addWidget(button);
    }
    listButtons->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(controlsList, 1);
    listRow->addLayout(listButtons);
    controlsList->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(formRow);
    layout->addWidget(control);
    layout->addWidget(Heading(QStringLiteral("Controls"), controlsList));
    layout->addLayout(listRow);
    layout->addLayout(buttons);

    connect(kindChoice, &QComboBox::currentIndexChanged, this, &HTML_Form::ShowKindFields);
    connect(addChoiceButton, &QPushButton::clicked, this, &HTML_Form::AddChoice);
    connect(removeChoiceButton, &QPushButton::clicked, this, [this] {
        choices_.Remove();
        RefreshChoices();
    });
    connect(choicesCombo, &SimpleComboBox::Picked, this, [this](int position) {
        choices_.Select(position);
        RefreshChoices();
    });
    connect(addButton, &QPushButton::clicked, this, &HTML_Form::AddControl);
    connect(removeButton, &QPushButton::clicked, this, [this] {
        controls_.Remove();
        RefreshControls();
    });
    connect(upButton, &QPushButton::clicked, this, [this] {
        controls_.Up();
        RefreshControls();
    });
    connect(downButton, &QPushButton::clicked, this, [this] {
        controls_.Down();
        RefreshControls();
    });
    connect(controlsList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = controlsList->selectedItems();
        controls_.Select(selected.isEmpty() ? -1 : controlsList->row(selected.front()));
    });
    connect(okButton, &QPushButton::clicked, this, &HTML_Form::Ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the choice field adds the choice, not the control.
    choicesCombo->Field()->installEventFilter(this);

    ChainTabOrder({actionField,        getOption,   postOption, kindChoice,     labelField,
                   nameField,          valueField,  sizeField,  maxLengthField, rowsField,
                   columnsField,       textField,   checkedBox, choicesCombo,   addChoiceButton,
                   removeChoiceButton, multipleBox, addButton,  controlsList,   removeButton,
                   upButton,           downButton,  okButton,   cancelButton});
    ShowKindFields();
    actionField->setFocus();
    AllowAnyLength(*this);
}

void HTML_Form::BuildControlFields() {
    for (const FormControlKindInfo& info : kFormControlKinds) {
        kindChoice->addItem(Shown(info.caption));
    }
    fields_->addRow(Heading(QStringLiteral("Kind"), kindChoice), kindChoice);
    fields_->addRow(Heading(QStringLiteral("Label"), labelField), labelField);
    fields_->addRow(Heading(QStringLiteral("Name"), nameField), nameField);
    valueLabel->setBuddy(valueField);
    fields_->addRow(valueLabel, valueField);
    fields_->addRow(Heading(QStringLiteral("Size"), sizeField), sizeField);
    fields_->addRow(Heading(QStringLiteral("Maximum Length"), maxLengthField), maxLengthField);
    fields_->addRow(Heading(QStringLiteral("Rows"), rowsField), rowsField);
    fields_->addRow(Heading(QStringLiteral("Columns"), columnsField), columnsField);
    fields_->addRow(Heading(QStringLiteral("Initial Text"), textField), textField);
    fields_->addRow(QString(), checkedBox);
    checkedBox->setAccessibleName(checkedBox->text());

    auto* choices = new QWidget;
    auto* choiceButtons = new QVBoxLayout;
    choiceButtons->addWidget(addChoiceButton);
    choiceButtons->addWidget(removeChoiceButton);
    choiceButtons->addStretch();
    auto* choicesLayout = new QHBoxLayout(choices);
    choicesLayout->setContentsMargins(0, 0, 0, 0);
    choicesLayout->addWidget(choicesCombo, 1);
    choicesLayout->addLayout(choiceButtons);
    fields_->addRow(Heading(QStringLiteral("Choices"), choicesCombo->Field()), choices);
    choicesCombo->findChild<QListWidget*>()->setAccessibleName(QStringLiteral("Choices"));
    fields_->addRow(QString(), multipleBox);
    multipleBox->setAccessibleName(multipleBox->text());
    for (QPushButton* button : {addChoiceButton, removeChoiceButton}) {
        button->setAutoDefault(false);
    }
    textField->setFixedHeight(textField->fontMetrics().lineSpacing() * 4 + 12);
}

void HTML_Form::ShowKindFields() {
    const FormControlKindInfo& info = kFormControlKinds[kindChoice->currentIndex()];
    const QString prompt = Shown(info.valuePrompt);
    valueLabel->setText(prompt);
    valueField->setAccessibleName(prompt);
    fields_->setRowVisible(valueField, !info.valuePrompt.empty());
    for (QWidget* field : {sizeField, maxLengthField}) {
        fields_->setRowVisible(field, info.sizes);
    }
    for (QWidget* field : {static_cast<QWidget*>(rowsField), static_cast<QWidget*>(columnsField),
                           static_cast<QWidget*>(textField)}) {
        fields_->setRowVisible(field, info.area);
    }
    fields_->setRowVisible(checkedBox, info.checkable);
    fields_->setRowVisible(choicesCombo->parentWidget(), info.choices);
    fields_->setRowVisible(multipleBox, info.choices);
}

bool HTML_Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == choicesCombo->Field() && event->type() == QEvent::KeyPress) {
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
    choices_.Add(choicesCombo->Text());
    choicesCombo->ClearText();
    RefreshChoices();
}

void HTML_Form::AddControl() {
    controls_.Add(Entry());
    ClearEntry();
    RefreshControls();
}

void HTML_Form::ClearEntry() {
    for (QLineEdit* field :
         {labelField, nameField, valueField, sizeField, maxLengthField, rowsField, columnsField}) {
        field->clear();
    }
    textField->clear();
    checkedBox->setChecked(false);
    multipleBox->setChecked(false);
    choices_ = {};
    choicesCombo->ClearText();
    RefreshChoices();
}

FormControl HTML_Form::Entry() const {
    FormControl control;
    control.kind = kFormControlKinds[kindChoice->currentIndex()].kind;
    control.label = Typed(labelField);
    control.name = Typed(nameField);
    control.value = Typed(valueField);
    control.size = Typed(sizeField);
    control.maxLength = Typed(maxLengthField);
    control.rows = Typed(rowsField);
    control.columns = Typed(columnsField);
    control.text = textField->Text();
    control.checked = checkedBox->isChecked();
    control.choices = choices_.Items();
    if (const std::string typed = choicesCombo->Text(); !typed.empty()) {
        control.choices.push_back(typed);
    }
    control.selected = choices_.Selection();
    control.multiple = multipleBox->isChecked();
    return control;
}

void HTML_Form::Ok() {
    FormValues form{Typed(actionField), getOption->isChecked() ? FormMethod::Get : FormMethod::Post,
                    controls_.Items()};
    // A control being composed is written last rather than lost.
    if (FormControl entry = Entry(); !IsBlank(entry)) {
        form.controls.push_back(std::move(entry));
    }
    InsertMarkup(buffer_, FormFragment(form));
    accept();
}

void HTML_Form::RefreshChoices() {
    choicesCombo->Show(choices_.Items(), choices_.Selection());
}

void HTML_Form::RefreshControls() {
    const QSignalBlocker blocker(controlsList);
    controlsList->clear();
    for (const FormControl& control : controls_.Items()) {
        controlsList->addItem(QString::fromStdString(ControlSummary(control)));
    }
    if (controls_.Selection() >= 0) {
        controlsList->setCurrentRow(controls_.Selection());
    }
}

void ShowFormBuilder(QWidget* parent, EditorBuffer& buffer) {
    HTML_Form dialog(parent, buffer);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
