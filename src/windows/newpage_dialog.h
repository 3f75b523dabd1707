#pragma once

#include "core/editor_buffer.h"
#include "windows/builder_dialog.h"
#include "windows/builder_widgets.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillfen {

// The Create New Page window: a title and plain text whose lines become
// paragraphs. Create replaces the editor's text with the page and closes;
// with an empty title it only puts the focus on the title field. Cancel and
// the close box leave the editor's text alone. A new window for every use.
class HTML_NewPage : public BuilderDialog {
    Q_OBJECT

  public:
    HTML_NewPage(QWidget* parent, EditorBuffer& buffer);

  private:
    void Create();

    EditorBuffer& buffer_;

    QLabel* titleLabel_;
    QLineEdit* titleField_;
    QFrame* titleRuleDark_;
    QFrame* titleRuleLight_;
    QLabel* textLabel_;
    MultiLineField* textField_;
    QFrame* textRuleDark_;
    QFrame* textRuleLight_;
    QPushButton* createButton_;
    QPushButton* cancelButton_;
};

// File > New > Easy Html's window: shown modally; the editor has the focus
// afterwards, whichever way the window was closed.
void ShowNewPage(QWidget* parent, EditorBuffer& buffer);

}  // namespace quillfen
