#pragma once

#include <Qsci/qsciscintillabase.h>

#include <string>

#include "core/editor_buffer.h"

namespace quillfen {

// What the editor itself holds to draw, read from the widget and not through
// the buffer: one character a byte, '1' where the byte is drawn in a colour
// other than black, '0' elsewhere.
inline std::string ShownColours(QsciScintillaBase& editor) {
    using Sci = QsciScintillaBase;
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    std::string shown(static_cast<std::size_t>(length), '0');
    for (long at = 0; at < length;) {
        const long end = editor.SendScintilla(Sci::SCI_INDICATOREND, Sci::INDIC_CONTAINER, at);
        const long stop = end <= at ? length : end;
        if (editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, Sci::INDIC_CONTAINER, at) != 0) {
            shown.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(stop - at),
                          static_cast<std::size_t>(stop - at), '1');
        }
        at = stop;
    }
    return shown;
}

inline bool ShownInColour(QsciScintillaBase& editor, Pos position) {
    using Sci = QsciScintillaBase;
    return editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, Sci::INDIC_CONTAINER,
                                static_cast<long>(position)) != 0;
}

}  // namespace quillfen
