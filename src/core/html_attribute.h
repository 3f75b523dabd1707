#pragma once

#include <string>
#include <string_view>

namespace quillfen {

// The text as the value of an attribute in double quotes: the characters
// that would end the value or start markup, `"`, `<` and `&`, are written as
// character references, everything else as it is.
std::string AttributeText(std::string_view text);

// An attribute's value as written (without its quotes) read back as text:
// the references AttributeText writes, and &gt;, become their characters
// again; anything else stays as it is.
std::string AttributeValueText(std::string_view value);

}  // namespace quillfen
