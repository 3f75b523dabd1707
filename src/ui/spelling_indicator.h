#pragma once

#include <vector>

#include "core/editor_buffer.h"

class QsciScintillaBase;

namespace quillfen {

// The wavy underline of unknown words: an indicator of its own, which
// changes no width, so marking never makes Scintilla lay out a line again.
// It is no part of the text: neither undone nor saved.
class SpellingIndicator {
  public:
    explicit SpellingIndicator(QsciScintillaBase& editor);

    // Marks exactly the ranges in [from, to), ascending and inside it, and
    // nothing else there. Ranges already so stay untouched, so drawing the
    // same screen again changes nothing and asks for no drawing.
    void Show(Pos from, Pos to, const std::vector<std::pair<Pos, Pos>>& marked);
    bool MarkedAt(Pos position) const;

  private:
    // Sets [from, to) to `on` where it is not already.
    void Set(Pos from, Pos to, bool on);

    QsciScintillaBase& editor_;
};

}  // namespace quillfen
