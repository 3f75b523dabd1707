#pragma once

#include "ui/twips.h"

class QsciScintilla;

namespace quillfen {

// The editor's default tab stops stand every 720 twips.
inline constexpr int kDefaultTabStopTwips = 720;

// Puts the editor's default tab stops every 720 twips at the given scale (48
// pixels at 15 twips per pixel), as near as the editor allows: it spaces them
// in whole widths of a space of its default font, so they stand the whole
// number of spaces apart that comes nearest to 720 twips (within half a
// space). Call it once the editor has its font.
void SetDefaultTabStops(QsciScintilla& editor, const TwipsScale& scale);

}  // namespace quillfen
