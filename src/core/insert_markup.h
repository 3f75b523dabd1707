#pragma once

#include <string_view>

#include "core/editor_buffer.h"

namespace quillfen {

// Replaces the editor's selection with the text and leaves the caret after it.
// The one entry through which builders and maintenance tools add markup.
// Markup is composed with CR LF; in a page with another line end every line
// end of it is written as the page's.
void InsertMarkup(EditorBuffer& buffer, std::string_view text);

}  // namespace quillfen
