#pragma once

#include <string>

#include "builders/list_fragment.h"
#include "core/editor_buffer.h"
#include "windows/builder_dialog.h"
#include "windows/builder_widgets.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace quillfen {

// The bulleted or numbered list window. It collects items, lets the user take
// them out and reorder them, and on Ok inserts the whole list and closes. A
// new window is made for every use.
class HTML_NumList : public BuilderDialog {
    Q_OBJECT

  public:
    HTML_NumList(QWidget* parent, EditorBuffer& buffer);

  private:
    void Add();
    void Ok();
    void Refresh();

    EditorBuffer& buffer_;
    OrderedList<std::string> items_;

    SimpleComboBox* itemBox_;
    QPushButton* addButton_;
    QPushButton* removeButton_;
    QPushButton* upButton_;
    QPushButton* downButton_;
    QGroupBox* typeFrame_;
    QRadioButton* bulletedOption_;
    QRadioButton* numberedOption_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

// The Normal List button: shows the window modally, then gives the editor
// the focus whether or not a list was inserted.
void ShowNormalList(QWidget* parent, EditorBuffer& buffer);

}  // namespace quillfen
