#pragma once

#include <optional>
#include <string_view>

#include "core/editor_buffer.h"

namespace quillfen {

// Line numbers count from 1; CR LF, LF and a lone CR each end a line, as the
// editor counts them, and the text after the last line end is a line of its
// own (the last one, maybe empty).
Pos LineCount(std::string_view text);
// Where line `line` starts; empty for a line the text does not have.
std::optional<Pos> LineStart(std::string_view text, Pos line);

}  // namespace quillfen
