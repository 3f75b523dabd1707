#pragma once

#include <vector>

#include "core/editor_buffer.h"

class QsciScintilla;

namespace quillfen {

// The colour of each byte of a QsciScintilla's text, held as Scintilla styles
// (one style per colour, all with the editor's font). Styling is no part of
// the text: it is neither undone nor saved.
//
// Runs coloured one after another are collected and handed to Scintilla in
// one go, because Scintilla's cost per styling call dominates when a whole
// page of tags is coloured. The owner calls Flush before anything changes the
// text and before the editor paints; ColourAt flushes by itself.
class ScintillaColours {
  public:
    explicit ScintillaColours(QsciScintilla& editor);

    // Colours [start, start + length), a range inside the text.
    void Colour(Pos start, Pos length, Rgb colour);
    Rgb ColourAt(Pos position) const;
    void Flush() const;
    // The whole text is about to be replaced by new, all black text.
    void TextReplaced();

  private:
    struct Run {
        Pos start;
        Pos length;
        int style;
        Pos End() const { return start + length; }
    };

    int StyleFor(Rgb colour);
    void ApplyTogether(const std::vector<Run>& runs, std::size_t first, std::size_t last) const;
    void ApplyOne(const Run& run) const;

    QsciScintilla& editor_;
    std::vector<Rgb> palette_;  // palette_[style] is the colour that style draws
    // Collected runs in ascending order, none overlapping the next.
    mutable std::vector<Run> pending_;
    // True when every byte of the text has style 0 (black), not counting the
    // pending runs; new text always comes in black.
    mutable bool allBlack_ = true;
};

}  // namespace quillfen
