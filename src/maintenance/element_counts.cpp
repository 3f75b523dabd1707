#include "maintenance/element_counts.h"

#include <cstring>

namespace quillfen {
namespace {

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `text` continues with `pattern` at `at`, ignoring letter case. The
// patterns are capital letters, digits, "<", ">" and a space.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
    if (text.size() - at < pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (Upper(text[at + i]) != pattern[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Every counted string begins with "<" and holds no other "<", so each
// occurrence starts at a distinct "<" of the text: one walk from "<" to "<",
// trying the strings at each, finds every occurrence of all fifteen.
ElementCounts CountElements(std::string_view text) {
    ElementCounts counts{};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    while (at != end) {
        const auto* found = static_cast<const char*>(std::memchr(at, '<', end - at));
        if (found == nullptr) {
            break;
        }
        const auto offset = static_cast<std::size_t>(found - begin);
        for (std::size_t i = 0; i < kCountedElementCount; ++i) {
            if (MatchesAt(text, offset, kCountedStrings[i])) {
                ++counts[i];
            }
        }
        at = found + 1;
    }
    return counts;
}

}  // namespace quillfen
