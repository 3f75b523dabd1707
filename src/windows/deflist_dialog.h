#pragma once

#include "builders/list_fragment.h"
#include "core/editor_buffer.h"
#include "windows/builder_dialog.h"
#include "windows/builder_widgets.h"

class QLabel;
class QPushButton;

namespace quillfen {

// The definition list window: terms and their definitions in two lists that
// always have the same length and show the same selection, since every
// change (Add, Remove, Up, Down, a pick in either list) acts on whole pairs.
// On Ok it inserts the list and closes; a new window is made for every use.
class HTML_DefList : public BuilderDialog {
    Q_OBJECT

  public:
    HTML_DefList(QWidget* parent, EditorBuffer& buffer);

  private:
    void Add();
    void Ok();
    void Refresh();

    EditorBuffer& buffer_;
    OrderedList<DefinitionPair> pairs_;

    QLabel* termLabel_;
    SimpleComboBox* termBox_;
    QLabel* definitionLabel_;
    SimpleComboBox* definitionBox_;
    QPushButton* addButton_;
    QPushButton* removeButton_;
    QPushButton* upButton_;
    QPushButton* downButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

// The Definition List button: shows the window modally, then gives the
// editor the focus whether or not a list was inserted.
void ShowDefinitionList(QWidget* parent, EditorBuffer& buffer);

}  // namespace quillfen
