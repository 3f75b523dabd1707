#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

// How many texts a field's list of the last ones used keeps.
inline constexpr std::size_t kRecentTexts = 10;

// `list` (newest first) with `text` put first: taken from where it stood
// before, the oldest dropped past `limit`. An empty text changes nothing.
std::vector<std::string> WithRecent(std::vector<std::string> list, std::string_view text,
                                    std::size_t limit = kRecentTexts);

}  // namespace quillfen
