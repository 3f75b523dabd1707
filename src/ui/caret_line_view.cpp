#include "ui/caret_line_view.h"

#include <Qsci/qsciscintillabase.h>

#include <QWidget>

namespace quillfen {

void ShowCaretLine(QsciScintillaBase& editor) {
    using Sci = QsciScintillaBase;
    const auto send = [&editor](unsigned int message, unsigned long value = 0) {
        return editor.SendScintilla(message, value);
    };
    const auto caret = static_cast<unsigned long>(send(Sci::SCI_GETCURRENTPOS));
    const auto line = static_cast<unsigned long>(send(Sci::SCI_LINEFROMPOSITION, caret));
    // Painted, the lines on the screen are laid out, so a place among them
    // is known; one past them is off the screen in any case.
    editor.viewport()->repaint();
    const long first = send(Sci::SCI_GETFIRSTVISIBLELINE);
    const long shown = send(Sci::SCI_LINESONSCREEN);
    const long place = send(Sci::SCI_VISIBLEFROMDOCLINE, line);
    if (place < first || place >= first + shown) {
        // At the top, it stays the top line while the lines before it are
        // laid out.
        send(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(place));
    }
    // Within its own line, laid out now, for a caret far into a long one.
    send(Sci::SCI_SCROLLCARET);
}

}  // namespace quillfen
