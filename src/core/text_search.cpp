#include "core/text_search.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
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

#if defined(__x86_64__)
#define QUILLFEN_BLOCK_SEARCH 1

// One byte of the needle as a test on 32 text bytes at once: a letter
// matches either case (the case bit forced on), anything else exactly.
struct ByteTest {
    __attribute__((target("avx2"))) explicit ByteTest(char c)
        : caseBit(_mm256_set1_epi8(IsLetter(c) ? 0x20 : 0)), value(_mm256_set1_epi8(Lower(c))) {}
    __attribute__((target("avx2"))) __m256i Matches(const char* bytes) const {
        const __m256i loaded = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        return _mm256_cmpeq_epi8(_mm256_or_si256(loaded, caseBit), value);
    }
    __m256i caseBit;
    __m256i value;
};

// Filters starts by the needle's first and last byte, which are seldom both
// right by chance, 64 at a time, and checks the survivors in full. Returns
// the match, or npos with `next` set to the first start it has not tried.
__attribute__((target("avx2"))) std::size_t FindBlocks(std::string_view text,
                                                       std::string_view needle, std::size_t from,
                                                       std::size_t last, std::size_t& next) {
    const ByteTest head(needle.front());
    const ByteTest tail(needle.back());
    const std::size_t tailOffset = needle.size() - 1;
    auto candidates = [&](const char* block) __attribute__((target("avx2"))) {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_and_si256(head.Matches(block), tail.Matches(block + tailOffset))));
    };
    std::size_t at = from;
    for (; at + 63 <= last; at += 64) {
        const char* block = text.data() + at;
        const std::uint64_t found = static_cast<std::uint64_t>(candidates(block)) |
                                    static_cast<std::uint64_t>(candidates(block + 32)) << 32;
        for (std::uint64_t rest = found; rest != 0; rest &= rest - 1) {
            const std::size_t start = at + static_cast<std::size_t>(__builtin_ctzll(rest));
            if (EqualNoCase(text.substr(start, needle.size()), needle)) {
                return start;
            }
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
#if defined(QUILLFEN_BLOCK_SEARCH)
    // 64 starts at a time where the processor can; the rest, and everything
    // elsewhere, one at a time.
    if (__builtin_cpu_supports("avx2")) {
        if (const std::size_t found = FindBlocks(text, needle, from, last, next);
            found != std::string_view::npos) {
            return found;
        }
    }
#endif
    return FindFrom(text, needle, next, last);
}

}  // namespace quillfen
