#include "core/text_sniff.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "core/unique_fd.h"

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
    return {};
}

std::uint32_t UnitAt(std::string_view bytes, std::size_t at, const Units& units) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < units.width; ++i) {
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
    for (std::size_t at = units.markLength; at + units.width <= start.size(); at += units.width) {
        const std::uint32_t character = UnitAt(start, at, units);
        if (character == 0) {
            return false;
        }
        ++characters;
        controls += IsControl(character) ? 1 : 0;
    }
    return controls * 10 <= characters;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t bytes) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string start(bytes, '\0');
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(fd.get(), start.data() + got, bytes - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    start.resize(got);
    return start;
}

}  // namespace quillfen
