#include "ui/layout_units.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// Styles go to Scintilla this many bytes at a time, so that a page of any
// size needs no second copy of itself.
constexpr Pos kChunk = 1 << 20;

}  // namespace

void MarkLayoutUnits(QsciScintillaBase& editor, Pos start, Pos length) {
    if (length <= 0) {
        return;
    }
    const auto* text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(
        editor.SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start),
                             static_cast<long>(length))));
    std::string styles;
    char style = 0;
    editor.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
    for (Pos done = 0; done < length; done += kChunk) {
        const Pos size = std::min(kChunk, length - done);
        styles.resize(static_cast<std::size_t>(size));
        for (Pos i = 0; i < size; ++i) {
            styles[static_cast<std::size_t>(i)] = style;
            const char c = text[done + i];
            if (c == ' ' || c == '>') {
                style ^= 1;
            }
        }
        editor.SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<std::uintptr_t>(size),
                             styles.data());
    }
}

}  // namespace quillfen
