#include "core/text_search.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillfen {
namespace {

constexpr char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsLetter(char c) {
    return Lower(c) >= 'a' && Lower(c) <= 'z';
}

// Tries every start in [first, last] one by one.
std::size_t FindFrom(std::string_view text, std::string_view needle, std::size_t first,
                     std::size_t last) {
    for (std::size_t at = first; at <= last; ++at) {
        if (Lower(text[at]) == Lower(needle[0]) &&
            EqualNoCase(text.substr(at, needle.size()), needle)) {
            return at;
        }
    }
    return std::string_view::npos;
}

#if defined(__SSE2__)
// One byte of the needle as a test on 16 text bytes at once: a letter
// matches either case (the case bit forced on), anything else exactly.
struct ByteTest {
    explicit ByteTest(char c)
        : caseBit(_mm_set1_epi8(IsLetter(c) ? 0x20 : 0)), value(_mm_set1_epi8(Lower(c))) {}
    __m128i Matches(const char* bytes) const {
        const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        return _mm_cmpeq_epi8(_mm_or_si128(loaded, caseBit), value);
    }
    __m128i caseBit;
    __m128i value;
};

// Filters 16 starts at a time by the needle's first and last byte, which are
// seldom both right by chance, and checks the survivors in full. Returns the
// match, or npos with `next` set to the first start it has not tried.
std::size_t FindBlocks(std::string_view text, std::string_view needle, std::size_t from,
                       std::size_t last, std::size_t& next) {
    const ByteTest head(needle.front());
    const ByteTest tail(needle.back());
    const std::size_t tailOffset = needle.size() - 1;
    std::size_t at = from;
    for (; at + 15 <= last; at += 16) {
        const char* block = text.data() + at;
        auto candidates = static_cast<std::uint32_t>(_mm_movemask_epi8(
            _mm_and_si128(head.Matches(block), tail.Matches(block + tailOffset))));
        while (candidates != 0) {
            const std::size_t start = at + static_cast<std::size_t>(__builtin_ctz(candidates));
            if (EqualNoCase(text.substr(start, needle.size()), needle)) {
                return start;
            }
            candidates &= candidates - 1;
        }
    }
    next = at;
    return std::string_view::npos;
}
#endif

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
    if (from > text.size()) {
        return std::string_view::npos;
    }
    if (needle.empty()) {
        return from;
    }
    if (text.size() - from < needle.size()) {
        return std::string_view::npos;
    }
    // The last offset at which the needle still fits.
    const std::size_t last = text.size() - needle.size();
    std::size_t next = from;
#if defined(__SSE2__)
    if (const std::size_t found = FindBlocks(text, needle, from, last, next);
        found != std::string_view::npos) {
        return found;
    }
#endif
    return FindFrom(text, needle, next, last);
}

}  // namespace quillfen
