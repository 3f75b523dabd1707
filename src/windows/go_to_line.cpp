/*
 * Asks for a line number and moves the caret to the start of that line. GoToLine counts the page's
 * lines, passes the total and the caret's line to the dialog as its upper limit and starting
 * value, and turns an accepted number back into a text position.
 */
#include "windows/go_to_line.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <algorithm>
#include <climits>

#include "core/text_lines.h"

namespace quillfen {

HTML_GoTo::HTML_GoTo(Pos lastLine, Pos currentLine, QWidget* parent) : QDialog(parent) {
    setObjectName("HTML_GoTo");
    setWindowTitle("Quillfen - Go To Line");
    lineField = new QSpinBox(this);
    lineField->setObjectName("LineNumber");
    // A spin box counts in int; no page has that many lines.
    lineField->setRange(1, static_cast<int>(std::min<Pos>(lastLine, INT_MAX)));
    // std::clamp needs its bounds in order, so lastLine must be at least 1. With lastLine 10, a
    // currentLine of 12 shows as 10 and one of 0 as 1.
    lineField->setValue(static_cast<int>(std::clamp<Pos>(currentLine, 1, lastLine)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QFormLayout(this);
    layout->addRow(QString("&Line (1 - %1):").arg(lastLine), lineField);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lineField->selectAll();
}

void GoToLine(EditorBuffer& editor, QWidget* parent) {
    const std::string_view text = editor.TextView();
    const Pos lines = LineCount(text);
    // The prefix ends where the selection starts, so its line count serves as the current line
    // number.
    const Pos current = LineCount(text.substr(0, static_cast<std::size_t>(editor.SelStart())));
    HTML_GoTo dialog(lines, current, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The text cannot change while the dialog is modal.
    if (const std::optional<Pos> start = LineStart(editor.TextView(), dialog.lineField->value())) {
        static_cast<void>(editor.SetSelStart(*start));
    }
}

}  // namespace quillfen
