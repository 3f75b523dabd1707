/*
 * Finds an ASCII pattern in text byte by byte, with or without regard to case. For decides which
 * patterns can be searched this way, and the constructor prepares pattern_ and fold_, the bits to
 * set in a text byte before it is compared. Find leaves an exact search to memmem. Otherwise it
 * tries starts in blocks of 32, then of 16, then singly, each stage going on at the position where
 * the one before stopped.
 */
#include "core/literal_search.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quillfen {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The caller must see to it that pattern.size() bytes can be read from `at`. For a letter the fold
// is 0x20: 'A' is 0x41 and becomes 0x61, 'a'. For other characters it is 0, since setting the bit
// would let a different byte match, such as 0x10 for '0'.
bool Matches(const char* at, const std::string& pattern, const std::string& fold) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (static_cast<char>(at[i] | fold[i]) != pattern[i]) {
            return false;
        }
    }
    return true;
}

#if defined(__x86_64__)
// Thirty-two starts at a time where the first two bytes match, from `at`
// while a whole block of them lies at or before `last`; `at` is left after
// the blocks looked at. The first match, or -1.
__attribute__((target("avx2"))) Pos FindWide(const char* data, Pos& at, Pos last,
                                             const std::string& pattern, const std::string& fold) {
    const __m256i first = _mm256_set1_epi8(pattern[0]);
    const __m256i firstFold = _mm256_set1_epi8(fold[0]);
    const __m256i second = _mm256_set1_epi8(pattern[1]);
    const __m256i secondFold = _mm256_set1_epi8(fold[1]);
    // All 32 starts must be at or before `last`. The second load reads one byte further, up to
    // `last` + 1, which is still in the text because the pattern has at least two bytes.
    for (; at + 32 <= last + 1; at += 32) {
        const __m256i a = _mm256_or_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at)), firstFold);
        const __m256i b = _mm256_or_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + 1)), secondFold);
        auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, second))));
        while (mask != 0) {
            // The lowest set bit is the earliest start, so the first full match found is the first
            // in the text. A mask of binary 10100 tries `at` + 2, then, with that bit cleared
            // below, `at` + 4.
            const Pos start = at + __builtin_ctz(mask);
            if (Matches(data + start, pattern, fold)) {
                return start;
            }
            mask &= mask - 1;
        }
    }
    return -1;
}

// Whether the processor has the instructions FindWide uses.
bool HasWide() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

std::optional<LiteralSearch> LiteralSearch::For(std::string_view pattern, bool matchCase) {
    if (pattern.empty()) {
        return std::nullopt;
    }
    for (const char c : pattern) {
        // Without regard to case, K and S also have partners outside ASCII, the Kelvin sign and
        // the long s, which a comparison of single bytes cannot find. Patterns with them are
        // turned down, as are those with bytes outside ASCII.
        if (static_cast<unsigned char>(c) >= 0x80 ||
            (!matchCase && (c == 'k' || c == 'K' || c == 's' || c == 'S'))) {
            return std::nullopt;
        }
    }
    return LiteralSearch(std::string(pattern), matchCase);
}

LiteralSearch::LiteralSearch(std::string pattern, bool matchCase)
    : pattern_(std::move(pattern)), fold_(pattern_.size(), '\0'), matchCase_(matchCase) {
    if (matchCase_) {
        return;
    }
    for (std::size_t i = 0; i < pattern_.size(); ++i) {
        if (IsAsciiLetter(pattern_[i])) {
            // In ASCII the two cases of a letter differ in the bit 0x20 alone, so setting it gives
            // the small letter.
            pattern_[i] = static_cast<char>(pattern_[i] | 0x20);
            fold_[i] = 0x20;
        }
    }
}

bool LiteralSearch::MatchesAt(const char* at) const {
    return Matches(at, pattern_, fold_);
}

Pos LiteralSearch::Find(std::string_view text, Pos from, Pos before) const {
    const Pos size = static_cast<Pos>(text.size());
    // `before` bounds where a match starts, not where it ends. With 10 bytes of text, a pattern of
    // 3 and `before` at 100, `last` is 7; a text shorter than the pattern makes it negative, and
    // the check below returns -1.
    const Pos length = Length();
    // The last start that leaves room for the pattern, and `before` kept.
    const Pos last = std::min(size - length, before - 1);
    if (from < 0 || from > last) {
        return -1;
    }
    const char* data = text.data();
    if (matchCase_) {
        // The stretch ends where a match at `last` would end: from 2 with `last` 7 and length 3 it
        // is 8 bytes, 2 to 9.
        const void* found = memmem(data + from, std::size_t(last - from + length), pattern_.data(),
                                   pattern_.size());
        return found == nullptr ? -1 : static_cast<const char*>(found) - data;
    }
    Pos at = from;
    // The blocks compare the pattern's first two bytes, so a pattern of one byte goes straight to
    // the single steps.
    if (length >= 2) {
#if defined(__x86_64__)
        if (HasWide()) {
            // FindWide moves `at` past the blocks it has searched, so no start is tried twice. Of
            // 50 starts it takes 32, the loop of sixteen 16, and the last loop 2.
            if (const Pos found = FindWide(data, at, last, pattern_, fold_); found >= 0) {
                return found;
            }
        }
#endif
#if defined(__SSE2__)
        // Sixteen starts at a time where the first two bytes match; the rest
        // of the pattern is compared at each of them.
        const __m128i first = _mm_set1_epi8(pattern_[0]);
        const __m128i firstFold = _mm_set1_epi8(fold_[0]);
        const __m128i second = _mm_set1_epi8(pattern_[1]);
        const __m128i secondFold = _mm_set1_epi8(fold_[1]);
        for (; at + 16 <= last + 1; at += 16) {
            const auto* block = reinterpret_cast<const __m128i*>(data + at);
            const __m128i a = _mm_or_si128(_mm_loadu_si128(block), firstFold);
            const __m128i b = _mm_or_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1)), secondFold);
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
            while (mask != 0) {
                const Pos start = at + __builtin_ctz(mask);
                if (MatchesAt(data + start)) {
                    return start;
                }
                mask &= mask - 1;
            }
        }
#endif
    }
    // Takes the starts too few to fill a block, or all of them when no block loop ran.
    for (; at <= last; ++at) {
        if (MatchesAt(data + at)) {
            return at;
        }
    }
    return -1;
}

}  // namespace quillfen
