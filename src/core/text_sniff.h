#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillfen {

// How much of a file's start is looked at to tell whether it is text.
inline constexpr std::size_t kTextSniffBytes = 8192;

// Whether `start`, the first bytes of a file, look like text. They do not
// when they hold a NUL, or when more than one character in ten is a control
// character other than backspace, tab, line feed, vertical tab, form feed,
// carriage return, SUB (a DOS end of file) and escape (DEL counts as one).
// Bytes from 0x80 up are never control characters here, so text in UTF-8,
// Latin-1 or any other 8-bit encoding always looks like text. After a
// UTF-16 or UTF-32 byte-order mark the characters are read in that
// encoding's units, so a NUL byte inside a character does not count.
bool LooksLikeText(std::string_view start);

// The first `bytes` bytes of a regular file (fewer when it is shorter);
// none when it is no regular file or cannot be read. Never waits on a named
// pipe or a device.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t bytes);

}  // namespace quillfen
