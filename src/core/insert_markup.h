#pragma once

#include <string_view>

#include "core/editor_buffer.h"

namespace quillfen {

// Replaces the editor's selection with the text and leaves the caret after it.
// The one entry through which builders and maintenance tools add markup.
void InsertMarkup(EditorBuffer& buffer, std::string_view text);

}  // namespace quillfen
