/*
 * Collects the items of a bulleted or numbered list and inserts the finished list as markup. The
 * items and the selection live in items_, not in the widgets: every button or pick that changes
 * them does so there first and then calls Refresh, which shows the result in the box. The editor's
 * buffer is touched only by Ok.
 */
#include "windows/numlist_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/insert_markup.h"

namespace quillfen {

HTML_NumList::HTML_NumList(QWidget* parent, EditorBuffer& buffer)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksDefault),
      buffer_(buffer),
      itemBox_(Named(new SimpleComboBox, "Combo1")),
      addButton_(Named(new QPushButton(QStringLiteral("Add")), "Command1")),
      removeButton_(Named(new QPushButton(QStringLiteral("Remove")), "Command2")),
      upButton_(Named(new QPushButton(QStringLiteral("Up")), "Command5")),
      downButton_(Named(new QPushButton(QStringLiteral("Down")), "Command6")),
      typeFrame_(Named(new QGroupBox(QStringLiteral("List Type")), "Frame1")),
      bulletedOption_(Named(new QRadioButton(QStringLiteral("Bulleted")), "Bulleted")),
      numberedOption_(Named(new QRadioButton(QStringLiteral("Numbered")), "Numbered")),
      okButton_(Named(new QPushButton(QStringLiteral("&Ok")), "Command3")),
      cancelButton_(Named(new QPushButton(QStringLiteral("&Cancel")), "Command4")) {
    setObjectName(QStringLiteral("HTML_NumList"));
    setWindowTitle(QStringLiteral("Quillfen - Normal List"));

    itemBox_->setMinimumWidth(280);
    itemBox_->SetLabel(QStringLiteral("Item"));
    auto* types = new QHBoxLayout(typeFrame_);
    // The group makes the two options exclude each other. As one is checked from the start, one
    // always stays checked, which is why Ok needs to ask only about Numbered.
    auto* typeGroup = new QButtonGroup(this);
    for (QRadioButton* type : {bulletedOption_, numberedOption_}) {
        types->addWidget(type);
        typeGroup->addButton(type);
    }
    bulletedOption_->setChecked(true);
    TabStopAtCheckedOption(*typeGroup);

    // Enter clicks the default button in this window, so a user can type an item, press Enter and
    // type the next one.
    addButton_->setDefault(true);
    connect(addButton_, &QPushButton::clicked, this, &HTML_NumList::Add);
    connect(removeButton_, &QPushButton::clicked, this, [this] {
        items_.Remove();
        Refresh();
    });
    connect(upButton_, &QPushButton::clicked, this, [this] {
        items_.Up();
        Refresh();
    });
    connect(downButton_, &QPushButton::clicked, this, [this] {
        items_.Down();
        Refresh();
    });
    // Remove, Up and Down pass no position of their own, so a picked row has to be handed to
    // items_ here before they can act on it.
    connect(itemBox_, &SimpleComboBox::Picked, this, [this](int position) {
        items_.Select(position);
        Refresh();
    });
    connect(okButton_, &QPushButton::clicked, this, &HTML_NumList::Ok);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* edits = new QVBoxLayout;
    for (QWidget* button : {addButton_, removeButton_, upButton_, downButton_}) {
        edits->addWidget(button);
    }
    edits->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(itemBox_);
    top->addLayout(edits);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(typeFrame_);
    bottom->addStretch();
    bottom->addWidget(okButton_, 0, Qt::AlignBottom);
    bottom->addWidget(cancelButton_, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addLayout(bottom);

    // The item box is one widget with two tab stops, its field and its list.
    ChainTabOrder({itemBox_->Field(), itemBox_->List(), addButton_, removeButton_, upButton_,
                   downButton_, bulletedOption_, numberedOption_, okButton_, cancelButton_});
    itemBox_->setFocus();
    AllowAnyLength(*this);
}

// The field must be emptied after its text is taken: Ok writes whatever is still in it as a last
// item, so an item left there would come out twice.
void HTML_NumList::Add() {
    // Empty items are accepted; the focus stays where it was.
    items_.Add(itemBox_->Text());
    itemBox_->ClearText();
    Refresh();
}

// With "a" and "b" in the list and "c" still in the field, the fragment is built from all three in
// that order. The markup goes in before the window closes.
void HTML_NumList::Ok() {
    // A typed item that was never added is written last rather than lost.
    InsertMarkup(buffer_, NormalListFragment(
                              {items_.Items(), itemBox_->Text(), numberedOption_->isChecked()}));
    accept();
}

// Has to follow every change to items_, since the box does not learn of one by itself.
void HTML_NumList::Refresh() {
    itemBox_->Show(items_.Items(), items_.Selection());
}

void ShowNormalList(QWidget* parent, EditorBuffer& buffer) {
    HTML_NumList dialog(parent, buffer);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
