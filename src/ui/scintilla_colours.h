#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "core/editor_buffer.h"

class QsciScintillaBase;

namespace quillfen {

// The colour of each byte of a QsciScintilla's text, held as the values of
// one text-colour indicator: black bytes carry none. An indicator changes no
// width, so colouring never makes Scintilla lay out or wrap a line again, and
// Scintilla moves the coloured stretches with the text itself. Colours are
// no part of the text: they are neither undone nor saved.
//
// Runs coloured one after another are collected and handed to Scintilla only
// when they are needed: the runs on the lines about to be drawn, all of them
// before the text changes, and those up to a byte whose colour is read.
// Most of a long page is never drawn before the next key turns it black
// again.
//
// The owner calls FlushRange for the lines about to be drawn and Flush just
// before any change of the text.
class ScintillaColours {
  public:
    explicit ScintillaColours(QsciScintillaBase& editor);

    // Colours [start, start + length), a range inside the text.
    void Colour(Pos start, Pos length, Rgb colour);
    Rgb ColourAt(Pos position) const;
    // Hands Scintilla the collected runs that reach into [from, to).
    void FlushRange(Pos from, Pos to) const;
    void Flush() const { FlushRange(0, std::numeric_limits<Pos>::max()); }
    // Every byte of a text of `length` bytes black, nothing collected.
    void Clear(Pos length);
    // Bright blue, the colour of tags, is drawn in `shown` (one readable on
    // the editor's background); ColourAt still reads it as bright blue.
    void ShowTagsIn(Rgb shown);

  private:
    struct Run {
        Pos start;
        Pos length;
        Rgb colour;
        bool applied = false;
        Pos End() const { return start + length; }
    };

    void Apply(const Run& run) const;

    QsciScintillaBase& editor_;
    // Collected runs in ascending order, none overlapping the next; those not
    // yet applied number `waiting_`.
    mutable std::vector<Run> pending_;
    mutable std::size_t waiting_ = 0;
    Rgb tag_ = kBrightBlue;
};

}  // namespace quillfen
