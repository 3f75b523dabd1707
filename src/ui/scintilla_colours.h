#pragma once

#include <limits>
#include <vector>

#include "core/editor_buffer.h"

class QsciScintilla;

namespace quillfen {

// The colour of each byte of a QsciScintilla's text, held as Scintilla styles
// (one style per colour, all with the editor's font). Styling is no part of
// the text: it is neither undone nor saved.
//
// Runs coloured one after another are collected and handed to Scintilla only
// when they are needed: the runs on the lines about to be drawn, all of them
// before the text changes, and those up to a byte whose colour is read.
// Scintilla's cost per styled byte dominates when a whole page of tags is
// coloured, and most of a long page is never drawn before the next key turns
// it black again. Which bytes Scintilla holds in a colour other than black is
// kept alongside, so black bytes are never restyled and runs it already holds
// are not handed over again.
//
// The owner calls FlushRange for the lines about to be drawn, and Flush
// followed by TextInserted or TextDeleted just before any change of the text.
class ScintillaColours {
  public:
    explicit ScintillaColours(QsciScintilla& editor);

    // Colours [start, start + length), a range inside the text.
    void Colour(Pos start, Pos length, Rgb colour);
    Rgb ColourAt(Pos position) const;
    // Hands Scintilla the collected runs that reach into [from, to).
    void FlushRange(Pos from, Pos to) const;
    void Flush() const { FlushRange(0, std::numeric_limits<Pos>::max()); }
    // [start, start + length) is about to be replaced by new text, and every
    // byte is to be black afterwards.
    void BeforeReplace(Pos start, Pos length);
    // `length` bytes are about to be inserted at, or deleted from, `position`;
    // inserted bytes come in black.
    void TextInserted(Pos position, Pos length);
    void TextDeleted(Pos position, Pos length);

  private:
    struct Run {
        Pos start;
        Pos length;
        int style;
        Pos End() const { return start + length; }
        friend bool operator==(const Run&, const Run&) = default;
    };
    class Shown;

    int StyleFor(Rgb colour);
    void Apply(const std::vector<Run>& runs, std::size_t first, std::size_t last) const;
    void Style(Pos start, Pos length, int style) const;
    // Notes the runs just handed to Scintilla in the shown stretches.
    void Record(const std::vector<Run>& changes) const;

    QsciScintilla& editor_;
    std::vector<Rgb> palette_;  // palette_[style] is the colour that style draws
    // Collected runs in ascending order, none overlapping the next; the first
    // `applied_` of them, and maybe some later ones, are already in Scintilla.
    mutable std::vector<Run> pending_;
    mutable std::size_t applied_ = 0;
    // The stretches Scintilla holds in a style other than 0 (black), in
    // ascending order and apart; every other byte is black.
    mutable std::vector<Run> shown_;
};

}  // namespace quillfen
