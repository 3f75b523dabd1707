#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillfen {

// The length of the well-formed UTF-8 sequence that starts at `at` (1 to 4),
// or 0 when the byte there does not start one: a stray continuation byte, an
// overlong form, a surrogate, a value past U+10FFFF or a sequence cut short.
// This is the one reading of UTF-8 the program makes, so that text decoded
// from a page and the same text encoded back agree on every byte.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// The code point of the well-formed sequence of `length` bytes at `at`.
char32_t Utf8CodePoint(std::string_view text, std::size_t at, std::size_t length);

// Appends the UTF-8 form of a code point (no surrogate, at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// The first byte at or after `from` that is 0x80 or above, or the size.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t from);

// Whether every byte is below 0x80.
bool IsAscii(std::string_view bytes);

// Where the first byte that is not part of a well-formed UTF-8 sequence
// stands, if one does.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

}  // namespace quillfen
