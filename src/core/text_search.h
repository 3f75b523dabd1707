#pragma once

#include <cstddef>
#include <string_view>

namespace quillfen {

// Offset of the first occurrence of `needle` in `text` at or after `from`,
// matching ASCII letters regardless of case and every other byte exactly;
// npos when there is none. An empty needle is found at `from`.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// Whether `a` and `b` are equal, ASCII letters regardless of case.
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace quillfen
