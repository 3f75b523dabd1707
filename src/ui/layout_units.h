#pragma once

#include "core/editor_buffer.h"

class QsciScintillaBase;

namespace quillfen {

// Scintilla measures the width of every character of a line before it can
// wrap or draw it, one run of a single style at a time, and remembers the
// measures of short runs. A page held in one style is measured line by line
// afresh, which for a page of megabytes keeps the editor busy for seconds
// after every change of the whole text. Marked here in two styles that look
// the same, alternating after every blank and every ">", the text reaches
// Scintilla in words and tags it has mostly seen before, and a whole page is
// laid out several times faster, line breaks and looks unchanged.
//
// Marks [start, start + length), a range inside the editor's text. The
// editor's styles 0 and 1 must look the same (they do after
// SCI_STYLECLEARALL), and nothing else may style the text.
void MarkLayoutUnits(QsciScintillaBase& editor, Pos start, Pos length);

// How many measured runs Scintilla is to remember: enough for the words and
// tags of a long page.
inline constexpr unsigned long kMeasuredRuns = 32768;

}  // namespace quillfen
