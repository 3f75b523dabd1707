/*
 * Draws and clears the underline of unknown words as a Scintilla indicator. Show splits its range
 * into marked stretches and the gaps between them, and Set brings each one to its state after
 * asking the editor what is already there. The editor holds the marks; no copy is kept here.
 */
#include "ui/spelling_indicator.h"

#include <Qsci/qsciscintillabase.h>

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// The one after the text colours' (see scintilla_colours.cpp).
constexpr unsigned long kIndicator = Sci::INDIC_CONTAINER + 1;

}  // namespace

SpellingIndicator::SpellingIndicator(QsciScintillaBase& editor) : editor_(editor) {
    editor_.SendScintilla(Sci::SCI_INDICSETSTYLE, kIndicator,
                          static_cast<long>(Sci::INDIC_SQUIGGLE));
    // Red, as Scintilla takes colours: blue, green, red from the top byte.
    editor_.SendScintilla(Sci::SCI_INDICSETFORE, kIndicator, 0x0000FFL);
}

bool SpellingIndicator::MarkedAt(Pos position) const {
    return editor_.SendScintilla(Sci::SCI_INDICATORVALUEAT, kIndicator,
                                 static_cast<long>(position)) != 0;
}

void SpellingIndicator::Set(Pos from, Pos to, bool on) {
    Pos at = from;
    while (at < to) {
        // The run of one value that `at` is in.
        const Pos end = std::min<Pos>(
            to, editor_.SendScintilla(Sci::SCI_INDICATOREND, kIndicator, static_cast<long>(at)));
        // An end that is not past `at` would keep the loop in place for ever, so the rest of the
        // range is then taken as one run.
        const Pos runEnd = end > at ? end : to;
        if (MarkedAt(at) != on) {
            // Fill and clear act on the current indicator, which is state of the whole editor.
            editor_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
            if (on) {
                editor_.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(at),
                                      static_cast<long>(runEnd - at));
            } else {
                editor_.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(at),
                                      static_cast<long>(runEnd - at));
            }
        }
        at = runEnd;
    }
}

void SpellingIndicator::Show(Pos from, Pos to, const std::vector<std::pair<Pos, Pos>>& marked) {
    Pos at = from;
    // With [0, 50) and marks 5-9 and 20-24, this clears 0-5, 9-20 and 24-50. Marks that touch
    // leave an empty gap, for which Set does nothing.
    for (const auto& [start, end] : marked) {
        Set(at, start, false);
        Set(start, end, true);
        at = end;
    }
    Set(at, to, false);
}

}  // namespace quillfen
