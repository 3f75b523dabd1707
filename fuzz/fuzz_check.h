#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quillfen::fuzz {

// Stops the run with a message when an invariant does not hold; libFuzzer
// keeps the input that did it.
inline void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

inline char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Offset of `needle` in `text` at or after `from`, ignoring ASCII letter case.
inline std::size_t FindNoCase(std::string_view text, std::string_view needle,
                              std::size_t from = 0) {
    for (std::size_t at = from; at + needle.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < needle.size() && Lower(text[at + i]) == Lower(needle[i])) {
            ++i;
        }
        if (i == needle.size()) {
            return at;
        }
    }
    return std::string::npos;
}

}  // namespace quillfen::fuzz
