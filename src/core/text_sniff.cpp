/*
 * Guesses from a file's first bytes whether it holds text. The byte-order mark decides how wide
 * the units are, then each whole unit is decoded and counted as an ordinary character or a control
 * one. A zero unit settles the answer at once; otherwise the share of controls does. The reading
 * half gathers the bytes to judge.
 */
#include "core/text_sniff.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/file_io.h"

namespace quillfen {
namespace {

// The width and byte order of the units after a UTF-16 or UTF-32 mark.
struct Units {
    std::size_t width = 1;
    bool bigEndian = false;
    std::size_t markLength = 0;
};

Units UnitsOf(std::string_view start) {
    using namespace std::string_view_literals;
    // The longer marks first: UTF-32LE's starts as UTF-16LE's does.
    if (start.starts_with("\xFF\xFE\0\0"sv)) {
        return {4, false, 4};
    }
    if (start.starts_with("\0\0\xFE\xFF"sv)) {
        return {4, true, 4};
    }
    if (start.starts_with("\xFF\xFE"sv)) {
        return {2, false, 2};
    }
    if (start.starts_with("\xFE\xFF"sv)) {
        return {2, true, 2};
    }
    // Without a mark the defaults stand: single bytes, judged from the first one.
    return {};
}

std::uint32_t UnitAt(std::string_view bytes, std::size_t at, const Units& units) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < units.width; ++i) {
        // The most significant byte is taken first in either order: little-endian 41 00 gives
        // 0x00, then 0x41, so 0x41.
        const std::size_t from = units.bigEndian ? i : units.width - 1 - i;
        value = (value << 8) | static_cast<unsigned char>(bytes[at + from]);
    }
    return value;
}

bool IsControl(std::uint32_t character) {
    switch (character) {
        case '\b':
        case '\t':
        case '\n':
        case '\v':
        case '\f':
        case '\r':
        case 0x1A:
        case 0x1B:
            return false;
        default:
            return character < 0x20 || character == 0x7F;
    }
}

}  // namespace

bool LooksLikeText(std::string_view start) {
    const Units units = UnitsOf(start);
    std::size_t characters = 0;
    std::size_t controls = 0;
    // A unit cut short at the end is left out, so no read passes the end.
    for (std::size_t at = units.markLength; at + units.width <= start.size(); at += units.width) {
        const std::uint32_t character = UnitAt(start, at, units);
        if (character == 0) {
            return false;
        }
        ++characters;
        controls += IsControl(character) ? 1 : 0;
    }
    // One control in ten characters passes (10 <= 10), one in nine does not. An empty start
    // passes.
    return controls * 10 <= characters;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t bytes) {
    std::string start;
    const IoResult read = ReadFilePieces(
        path, std::numeric_limits<std::uint64_t>::max(), bytes, [](std::uint64_t) {},
        [&start, bytes](std::string_view piece) {
            // Cutting the piece keeps `start` from outgrowing `bytes`, so the subtraction cannot
            // wrap.
            start.append(piece.substr(0, bytes - start.size()));
            return start.size() < bytes;
        });
    if (!read) {
        return std::nullopt;
    }
    return start;
}

}  // namespace quillfen
