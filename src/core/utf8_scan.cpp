/*
 * Scans, checks, decodes and encodes UTF-8. Validation alternates between two steps: the ASCII
 * scan skips to the next byte with its top bit set, and the sequence check measures what starts
 * there or refuses it. Decoding relies on a length that this check returned, as it tests neither
 * bounds nor continuation bytes itself.
 */
#include "core/utf8_scan.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace quillfen {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

unsigned char At(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]);
}

}  // namespace

// This runs over every page opened, whose long runs of markup are ASCII: 64
// bytes are tested at once, with the processor's vector unit where it has
// one.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t from) {
    constexpr std::size_t kBlock = 64;
    const char* data = bytes.data();
    while (from + kBlock <= bytes.size()) {
#if defined(__x86_64__)
        const auto* block = reinterpret_cast<const __m128i*>(data + from);
        // A top bit set in any of the 64 bytes survives the ORs. The loads are the unaligned kind
        // because `from` can be any offset.
        const __m128i any =
            _mm_or_si128(_mm_or_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                         _mm_or_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
        if (_mm_movemask_epi8(any) != 0) {
            break;
        }
#else
        // Copying avoids reading words through a pointer that may not be aligned for them.
        std::uint64_t words[kBlock / 8];
        std::memcpy(words, data + from, kBlock);
        std::uint64_t any = 0;
        for (const std::uint64_t word : words) {
            any |= word;
        }
        if ((any & 0x8080808080808080ULL) != 0) {
            break;
        }
#endif
        from += kBlock;
    }
    // Finds the exact byte in the block that stopped the loop above, or goes through a tail
    // shorter than 64 bytes.
    while (from < bytes.size() && At(bytes, from) < 0x80) {
        ++from;
    }
    return from;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const unsigned char lead = At(text, at);
    // `at` must lie inside the text: the lead is read unchecked, and past the end this would wrap.
    const std::size_t left = text.size() - at;
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF are continuation bytes; 0xC0 and 0xC1 could only begin overlong forms of ASCII.
    if (lead < 0xC2) {
        return 0;
    }
    if (lead < 0xE0) {
        // The length is tested first, so a sequence cut short is refused without reading past the
        // end.
        return left >= 2 && IsContinuation(At(text, at + 1)) ? 2 : 0;
    }
    if (lead < 0xF0) {
        if (left < 3 || !IsContinuation(At(text, at + 1)) || !IsContinuation(At(text, at + 2))) {
            return 0;
        }
        const unsigned char second = At(text, at + 1);
        // E0 80 to E0 9F would encode values below 0x800, which fit in two bytes; ED A0 is where
        // the surrogates begin, at U+D800.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) {
            return 0;
        }
        return 3;
    }
    if (lead < 0xF5) {
        if (left < 4 || !IsContinuation(At(text, at + 1)) || !IsContinuation(At(text, at + 2)) ||
            !IsContinuation(At(text, at + 3))) {
            return 0;
        }
        const unsigned char second = At(text, at + 1);
        // F0 below 90 would give values under 0x10000, and F4 90 would already be 0x110000.
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

char32_t Utf8CodePoint(std::string_view text, std::size_t at, std::size_t length) {
    // Indexed by the sequence length, 1 to 4: each mask keeps the lead's payload bits. For E2 82
    // AC the lead gives 2, then 0x82, then 0x20AC.
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = At(text, at) & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (At(text, at + i) & 0x3F);
    }
    return value;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool IsAscii(std::string_view bytes) {
    return AsciiRunEnd(bytes, 0) == bytes.size();
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view bytes) {
    std::size_t at = AsciiRunEnd(bytes, 0);
    while (at < bytes.size()) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            // This is the lead's offset, even when a later byte is at fault: 61 E2 82 gives 1.
            return at;
        }
        // The length is at least 1 here, so each round moves forward.
        at = AsciiRunEnd(bytes, at + length);
    }
    return std::nullopt;
}

bool IsValidUtf8(std::string_view bytes) {
    return !FirstInvalidUtf8(bytes);
}

}  // namespace quillfen
