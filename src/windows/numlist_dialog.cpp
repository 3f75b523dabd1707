#include "windows/numlist_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/insert_markup.h"

namespace quillfen {

HTML_NumList::HTML_NumList(QWidget* parent, EditorBuffer& buffer)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksDefault),
      buffer_(buffer),
      Combo1(Named(new SimpleComboBox, "Combo1")),
      Command1(Named(new QPushButton(QStringLiteral("Add")), "Command1")),
      Command2(Named(new QPushButton(QStringLiteral("Remove")), "Command2")),
      Command5(Named(new QPushButton(QStringLiteral("Up")), "Command5")),
      Command6(Named(new QPushButton(QStringLiteral("Down")), "Command6")),
      Frame1(Named(new QGroupBox(QStringLiteral("List Type")), "Frame1")),
      Bulleted(Named(new QRadioButton(QStringLiteral("Bulleted")), "Bulleted")),
      Numbered(Named(new QRadioButton(QStringLiteral("Numbered")), "Numbered")),
      Command3(Named(new QPushButton(QStringLiteral("&Ok")), "Command3")),
      Command4(Named(new QPushButton(QStringLiteral("&Cancel")), "Command4")) {
    setObjectName(QStringLiteral("HTML_NumList"));
    setWindowTitle(QStringLiteral("Quillfen - Normal List"));

    Combo1->setMinimumWidth(280);
    auto* types = new QHBoxLayout(Frame1);
    auto* typeGroup = new QButtonGroup(this);
    for (QRadioButton* type : {Bulleted, Numbered}) {
        types->addWidget(type);
        typeGroup->addButton(type);
    }
    Bulleted->setChecked(true);
    TabStopAtCheckedOption(*typeGroup);

    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &HTML_NumList::Add);
    connect(Command2, &QPushButton::clicked, this, [this] {
        items_.Remove();
        Refresh();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        items_.Up();
        Refresh();
    });
    connect(Command6, &QPushButton::clicked, this, [this] {
        items_.Down();
        Refresh();
    });
    connect(Combo1, &SimpleComboBox::Picked, this, [this](int position) {
        items_.Select(position);
        Refresh();
    });
    connect(Command3, &QPushButton::clicked, this, &HTML_NumList::Ok);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);

    auto* edits = new QVBoxLayout;
    for (QWidget* button : {Command1, Command2, Command5, Command6}) {
        edits->addWidget(button);
    }
    edits->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Combo1);
    top->addLayout(edits);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame1);
    bottom->addStretch();
    bottom->addWidget(Command3, 0, Qt::AlignBottom);
    bottom->addWidget(Command4, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addLayout(bottom);

    ChainTabOrder({Combo1->Field(), Command1, Command2, Command5, Command6, Bulleted, Numbered,
                   Command3, Command4});
    Combo1->setFocus();
    AllowAnyLength(*this);
}

void HTML_NumList::Add() {
    // Empty items are accepted; the focus stays where it was.
    items_.Add(Combo1->Text());
    Combo1->ClearText();
    Refresh();
}

void HTML_NumList::Ok() {
    // A typed item that was never added is written last rather than lost.
    InsertMarkup(buffer_,
                 NormalListFragment({items_.Items(), Combo1->Text(), Numbered->isChecked()}));
    accept();
}

void HTML_NumList::Refresh() {
    Combo1->Show(items_.Items(), items_.Selection());
}

void ShowNormalList(QWidget* parent, EditorBuffer& buffer) {
    HTML_NumList dialog(parent, buffer);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
