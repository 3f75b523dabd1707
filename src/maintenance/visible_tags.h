#pragma once

#include <string_view>
#include <vector>

#include "core/editor_buffer.h"

namespace quillfen {

// A stretch of [from, to) and whether Scan Document would colour it blue.
struct TagStretch {
    Pos start = 0;
    Pos length = 0;
    bool tag = false;
    friend bool operator==(const TagStretch&, const TagStretch&) = default;
};

// How far before and after the stretch a tag reaching into it is looked
// for: a tag longer than this is taken for text where it crosses the
// stretch's edge.
inline constexpr Pos kTagReach = 64 * 1024;

// The colours Scan Document would give [from, to) of `text`, as stretches
// in order that cover it exactly: tags (from a "<" to the first ">" after it,
// the next one searched after that ">") and the text between them. Only the
// stretch and kTagReach bytes on either side of it are read, so the cost is
// that of the stretch, not of the page.
std::vector<TagStretch> TagStretches(std::string_view text, Pos from, Pos to);

}  // namespace quillfen
