#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/editor_buffer.h"

namespace quillfen {

// The name, in the letter case of its start tag, of the innermost element
// still open at `caret`: started before it and not ended before it. Void
// elements (BR, IMG, HR, INPUT, META, LINK, ...) and "<NAME/>" never stay
// open; an end tag closes the nearest open element of its name with every
// element opened inside it, and an end tag that closes nothing is passed
// over. Comments, declarations and the content of SCRIPT and STYLE hold no
// tags. A tag the caret is inside counts as not typed yet. Nothing when no
// element is open. One pass over the text up to the caret.
std::optional<std::string> OpenElementAt(std::string_view text, Pos caret);

// "</" + name + ">".
std::string ClosingTag(std::string_view name);

}  // namespace quillfen
