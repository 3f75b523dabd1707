#pragma once

#include <QDialog>

#include "core/editor_buffer.h"

class QSpinBox;

namespace quillfen {

// Edit > Go to Line...: asks for a line number from 1 to the page's last
// line.
class HTML_GoTo : public QDialog {
    Q_OBJECT

  public:
    HTML_GoTo(Pos lastLine, Pos currentLine, QWidget* parent = nullptr);

    QSpinBox* lineField;
};

// Asks for a line, modally, and puts the caret at the start of the one
// chosen; Cancel changes nothing.
void GoToLine(EditorBuffer& editor, QWidget* parent);

}  // namespace quillfen
