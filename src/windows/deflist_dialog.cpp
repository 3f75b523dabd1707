/*
 * Builds a definition list pair by pair and inserts it as markup. The pairs and their one
 * selection are held in pairs_; the buttons that edit the list and the picks in either box change
 * that model and then call Refresh, which shows it in both boxes. This keeps the two lists in
 * step. The editor's text is touched only by Ok, so cancelling leaves it as it was.
 */
#include "windows/deflist_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "core/insert_markup.h"

namespace quillfen {

HTML_DefList::HTML_DefList(QWidget* parent, EditorBuffer& buffer)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksDefault),
      buffer_(buffer),
      termLabel_(Named(new QLabel(QStringLiteral("Term")), "Label1")),
      termBox_(Named(new SimpleComboBox, "Term")),
      definitionLabel_(Named(new QLabel(QStringLiteral("Definition")), "Label2")),
      definitionBox_(Named(new SimpleComboBox, "Definition")),
      addButton_(Named(new QPushButton(QStringLiteral("Add")), "Command2")),
      removeButton_(Named(new QPushButton(QStringLiteral("Remove")), "Command3")),
      upButton_(Named(new QPushButton(QStringLiteral("Up")), "Command4")),
      downButton_(Named(new QPushButton(QStringLiteral("Down")), "Command5")),
      okButton_(Named(new QPushButton(QStringLiteral("&Ok")), "Command9")),
      cancelButton_(Named(new QPushButton(QStringLiteral("&Cancel")), "Command1")) {
    setObjectName(QStringLiteral("HTML_DefList"));
    setWindowTitle(QStringLiteral("Quillfen - Definition List"));

    termBox_->setMinimumWidth(200);
    // Gives the field the accessible name "Term" and its list "Term list".
    termBox_->SetLabel(termLabel_->text());
    definitionBox_->SetLabel(definitionLabel_->text());
    definitionBox_->setMinimumWidth(300);
    // Enter in either field reaches this button, so pairs can be entered one after another from
    // the keyboard.
    addButton_->setDefault(true);
    connect(addButton_, &QPushButton::clicked, this, &HTML_DefList::Add);
    connect(removeButton_, &QPushButton::clicked, this, [this] {
        pairs_.Remove();
        Refresh();
    });
    connect(upButton_, &QPushButton::clicked, this, [this] {
        pairs_.Up();
        Refresh();
    });
    connect(downButton_, &QPushButton::clicked, this, [this] {
        pairs_.Down();
        Refresh();
    });
    // A pick in one list moves the other: row 2 picked among the terms goes to Select, and Refresh
    // then shows the model's selection in both boxes. Show raises no Picked, so this does not
    // loop.
    for (SimpleComboBox* list : {termBox_, definitionBox_}) {
        connect(list, &SimpleComboBox::Picked, this, [this](int position) {
            pairs_.Select(position);
            Refresh();
        });
    }
    connect(okButton_, &QPushButton::clicked, this, &HTML_DefList::Ok);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* lists = new QGridLayout;
    lists->addWidget(termLabel_, 0, 0);
    lists->addWidget(definitionLabel_, 0, 1);
    lists->addWidget(termBox_, 1, 0);
    lists->addWidget(definitionBox_, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* button : {addButton_, removeButton_, upButton_, downButton_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    // Comes after the layouts, which make the controls children of this window, as setTabOrder
    // needs.
    ChainTabOrder({termBox_->Field(), termBox_->List(), definitionBox_->Field(),
                   definitionBox_->List(), addButton_, removeButton_, upButton_, downButton_,
                   okButton_, cancelButton_});
    termBox_->setFocus();
    AllowAnyLength(*this);
}

void HTML_DefList::Add() {
    // Both texts are read before the fields are cleared. The focus then returns to the term, ready
    // for the next pair.
    pairs_.Add({termBox_->Text(), definitionBox_->Text()});
    termBox_->ClearText();
    definitionBox_->ClearText();
    Refresh();
    termBox_->setFocus();
}

void HTML_DefList::Ok() {
    // Only pairs placed with Add are written; text still in the fields is not.
    InsertMarkup(buffer_, DefinitionListFragment(pairs_.Items()));
    accept();
}

void HTML_DefList::Refresh() {
    // Entry i of each list comes from pair i, so one selection number fits both: with the pairs
    // a/x and b/y and selection 1, the rows b and y are selected.
    std::vector<std::string> terms;
    std::vector<std::string> definitions;
    terms.reserve(pairs_.Items().size());
    definitions.reserve(pairs_.Items().size());
    for (const DefinitionPair& pair : pairs_.Items()) {
        terms.push_back(pair.term);
        definitions.push_back(pair.definition);
    }
    termBox_->Show(terms, pairs_.Selection());
    definitionBox_->Show(definitions, pairs_.Selection());
}

void ShowDefinitionList(QWidget* parent, EditorBuffer& buffer) {
    // Made anew on each call, so the window opens without the pairs of an earlier use.
    HTML_DefList dialog(parent, buffer);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
