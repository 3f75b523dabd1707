#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillfen {

// The encodings a page can be kept in. The editor always holds UTF-8; a page
// in any other encoding is converted when it is loaded and when it is saved.
enum class Encoding {
    Utf8,
    Windows1252,
    Iso8859_1,
    Iso8859_15,
    Iso8859_2,
    Windows1251,
    Koi8R,
    ShiftJis,
    EucJp,
    Gb18030,
    Big5,
    EucKr,
    // Two or four bytes for each unit; a page in them starts with its
    // byte-order mark, which the text keeps as U+FEFF.
    Utf16Le,
    Utf16Be,
    Utf32Le,
    Utf32Be,
};

// Every encoding, in the order the program lists them.
std::span<const Encoding> OfferedEncodings();

// The name pages and tools use for it: "UTF-8", "Windows-1252", "Shift_JIS".
std::string_view EncodingName(Encoding encoding);

// The encoding a charset label names ("latin1", "ISO-8859-1", "x-sjis"),
// letter case aside; none for a label of an encoding not offered.
std::optional<Encoding> EncodingFromLabel(std::string_view label);

// The page's bytes as UTF-8 text. A byte sequence that is not a character of
// the encoding, or whose character would not be written back as the same
// bytes, is carried through as it is, so the editor shows it as byte markers
// and EncodePage gives it back unchanged: EncodePage of the result is always
// `bytes`. None when that cannot be kept unambiguous in this encoding
// (carried bytes that would read as a UTF-8 character) or the system has no
// converter for it.
std::optional<std::string> DecodePage(std::string_view bytes, Encoding encoding);

// Whether the encoding has a unit of more than one byte (UTF-16, UTF-32):
// its text cannot carry bytes that are not characters.
bool IsWideEncoding(Encoding encoding);

// The editor's text as the page's bytes: every character in the encoding, a
// character the encoding lacks as a numeric character reference ("&#8211;"),
// every byte that is not UTF-8 as it is. None when the system has no
// converter for the encoding, and none with `stuck` set to its offset when
// a character cannot be written: one the encoding lacks where a reference
// would not be read as one (inside SCRIPT, STYLE or a comment), or a byte
// that is not UTF-8 in a wide encoding.
std::optional<std::string> EncodePage(std::string_view text, Encoding encoding,
                                      std::size_t* stuck = nullptr);

}  // namespace quillfen
