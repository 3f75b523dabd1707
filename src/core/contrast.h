#pragma once

#include "core/editor_buffer.h"

namespace quillfen {

// The contrast ratio of two colours as the Web Content Accessibility
// Guidelines measure it: from 1 (the same) to 21 (black on white).
double ContrastRatio(Rgb first, Rgb second);

// The colour tags are drawn in on `background`: bright blue, moved toward
// white on a dark background or toward black on a light one only as far as a
// contrast of at least 4.5:1 needs.
Rgb ReadableTagColour(Rgb background);

}  // namespace quillfen
