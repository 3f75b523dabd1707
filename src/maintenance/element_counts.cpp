#include "maintenance/element_counts.h"

#include <cstdint>
#include <cstring>

namespace quillfen {
namespace {

constexpr char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The counted strings that can start at a "<", by the capital form of the
// byte after it.
struct Candidates {
    std::array<std::uint8_t, kCountedElementCount> index{};
    std::uint8_t size = 0;
};

constexpr std::array<Candidates, 256> MakeCandidates() {
    std::array<Candidates, 256> table{};
    for (std::size_t i = 0; i < kCountedElementCount; ++i) {
        auto& entry = table[static_cast<unsigned char>(kCountedStrings[i][1])];
        entry.index[entry.size++] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<Candidates, 256> kCandidates = MakeCandidates();

// Whether `text` continues with `pattern` at `at`, ignoring letter case. The
// patterns hold capital letters, digits, "<", ">" and a space only.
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
// trying the strings that fit the next letter, finds every occurrence of all
// fifteen.
ElementCounts CountElements(std::string_view text) {
    ElementCounts counts{};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    while (at != end) {
        const auto* found = static_cast<const char*>(std::memchr(at, '<', end - at));
        if (found == nullptr || found + 1 == end) {
            break;
        }
        const auto offset = static_cast<std::size_t>(found - begin);
        const Candidates& candidates = kCandidates[static_cast<unsigned char>(Upper(found[1]))];
        for (std::uint8_t k = 0; k < candidates.size; ++k) {
            const std::size_t i = candidates.index[k];
            if (MatchesAt(text, offset, kCountedStrings[i])) {
                ++counts[i];
            }
        }
        at = found + 1;
    }
    return counts;
}

}  // namespace quillfen
