#pragma once

#include <Qsci/qsciscintilla.h>

#include <QApplication>

namespace quillfen {

// The editor's screen lines once every line is wrapped at its width.
inline long WrappedScreenLines(QsciScintilla& editor) {
    long lines = 0;
    const long count = editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    for (long line = 0; line < count; ++line) {
        lines += editor.SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, line);
    }
    return lines;
}

// Screen lines as the editor counts them now, lines not yet wrapped as one.
inline long ScreenLines(QsciScintilla& editor) {
    return editor.SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE,
                                editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
}

// Lets the editor wrap in the background until every line is wrapped, or for
// a bounded number of turns of the event loop; the caller checks which.
inline void WaitForWrapping(QsciScintilla& editor) {
    const long wrapped = WrappedScreenLines(editor);
    for (int i = 0; i < 100000 && ScreenLines(editor) != wrapped; ++i) {
        QApplication::processEvents();
    }
}

}  // namespace quillfen
