#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/editor_buffer.h"

namespace quillfen {

// The content of the first element written as "<name>" ... "</name>" (no
// attributes, any letter case), with each CR LF turned into one space; empty
// when either tag is missing. The closing tag counts only after the opening one.
std::string GetTagContent(const EditorBuffer& buffer, std::string_view tagName);

// Replaces the content of that element with `content`, written unchanged. For
// ADDRESS a missing opening or closing tag is added first, or a whole empty
// element before the first "</body>"; any other missing element, or an ADDRESS
// that cannot be placed, leaves the document as it is. The caret, the
// selection and the view stay on the text they were on (see SpliceText).
// Returns where the text changed first; none when no byte changed.
std::optional<Pos> SetTagContent(EditorBuffer& buffer, std::string_view tagName,
                                 std::string_view content);

}  // namespace quillfen
