#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/editor_buffer.h"

namespace quillfen {

// The BGCOLOR of the page's first BODY start tag (any letter case, outside
// comments), read as AttributeValueText reads it: empty when the tag has
// none, nothing when the page has no complete BODY start tag.
std::optional<std::string> BodyBackground(std::string_view text);

// The BODY start tag rewritten with BGCOLOR set to `colour`: the first
// BGCOLOR's value replaced, or the attribute added after the tag's name; an
// empty colour removes every BGCOLOR with the space before it. Every other
// byte of the tag stays as it was.
struct TagRewrite {
    std::size_t start = 0;   // where the tag starts in the text
    std::size_t length = 0;  // its length
    std::string tag;         // what it becomes
};

// Nothing when there is no BODY start tag or the tag would not change.
std::optional<TagRewrite> BodyBackgroundRewrite(std::string_view text, std::string_view colour);

// Applies the rewrite to the page as one step, keeping the user's place, and
// marks the page changed. A page without a BODY start tag stays as it is.
void SetBodyBackground(EditorBuffer& buffer, std::string_view colour);

}  // namespace quillfen
