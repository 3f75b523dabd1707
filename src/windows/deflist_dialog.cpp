#include "windows/deflist_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "core/insert_markup.h"

namespace quillfen {

HTML_DefList::HTML_DefList(QWidget* parent, EditorBuffer& buffer)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksDefault),
      buffer_(buffer),
      Label1(Named(new QLabel(QStringLiteral("Term")), "Label1")),
      Term(Named(new SimpleComboBox, "Term")),
      Label2(Named(new QLabel(QStringLiteral("Definition")), "Label2")),
      Definition(Named(new SimpleComboBox, "Definition")),
      Command2(Named(new QPushButton(QStringLiteral("Add")), "Command2")),
      Command3(Named(new QPushButton(QStringLiteral("Remove")), "Command3")),
      Command4(Named(new QPushButton(QStringLiteral("Up")), "Command4")),
      Command5(Named(new QPushButton(QStringLiteral("Down")), "Command5")),
      Command9(Named(new QPushButton(QStringLiteral("&Ok")), "Command9")),
      Command1(Named(new QPushButton(QStringLiteral("&Cancel")), "Command1")) {
    setObjectName(QStringLiteral("HTML_DefList"));
    setWindowTitle(QStringLiteral("Quillfen - Definition List"));

    Term->setMinimumWidth(200);
    Definition->setMinimumWidth(300);
    Command2->setDefault(true);
    connect(Command2, &QPushButton::clicked, this, &HTML_DefList::Add);
    connect(Command3, &QPushButton::clicked, this, [this] {
        pairs_.Remove();
        Refresh();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        pairs_.Up();
        Refresh();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        pairs_.Down();
        Refresh();
    });
    for (SimpleComboBox* list : {Term, Definition}) {
        connect(list, &SimpleComboBox::Picked, this, [this](int position) {
            pairs_.Select(position);
            Refresh();
        });
    }
    connect(Command9, &QPushButton::clicked, this, &HTML_DefList::Ok);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    auto* lists = new QGridLayout;
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Label2, 0, 1);
    lists->addWidget(Term, 1, 0);
    lists->addWidget(Definition, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* button : {Command2, Command3, Command4, Command5}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(Command9);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    ChainTabOrder({Term->Field(), Definition->Field(), Command2, Command3, Command4, Command5,
                   Command9, Command1});
    Term->setFocus();
    AllowAnyLength(*this);
}

void HTML_DefList::Add() {
    pairs_.Add({Term->Text(), Definition->Text()});
    Term->ClearText();
    Definition->ClearText();
    Refresh();
    Term->setFocus();
}

void HTML_DefList::Ok() {
    // Only pairs placed with Add are written; text still in the fields is not.
    InsertMarkup(buffer_, DefinitionListFragment(pairs_.Items()));
    accept();
}

void HTML_DefList::Refresh() {
    std::vector<std::string> terms;
    std::vector<std::string> definitions;
    terms.reserve(pairs_.Items().size());
    definitions.reserve(pairs_.Items().size());
    for (const DefinitionPair& pair : pairs_.Items()) {
        terms.push_back(pair.term);
        definitions.push_back(pair.definition);
    }
    Term->Show(terms, pairs_.Selection());
    Definition->Show(definitions, pairs_.Selection());
}

void ShowDefinitionList(QWidget* parent, EditorBuffer& buffer) {
    HTML_DefList dialog(parent, buffer);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
