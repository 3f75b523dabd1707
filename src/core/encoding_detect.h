#pragma once

#include <optional>
#include <string_view>

#include "core/page_encoding.h"

namespace quillfen {

// Where the charset label of a META element stands in the page, and the
// encoding it names.
struct CharsetPlace {
    std::size_t start = 0;
    std::size_t length = 0;
    Encoding encoding = Encoding::Utf8;
};

// The label DeclaredEncoding reads.
std::optional<CharsetPlace> DeclaredCharsetPlace(std::string_view page);

// The charset the first META element near the top of the page declares
// (charset=..., quoted or not, also inside an http-equiv content), when it
// names an encoding the program offers.
std::optional<Encoding> DeclaredEncoding(std::string_view page);

// The encoding a page read from a file is in: the one its byte-order mark
// names (UTF-8, UTF-16 or UTF-32, little or big end first);
// else UTF-8 when the bytes are UTF-8 and not all ASCII; else the encoding
// its META element declares; else the detector's guess when it is one the
// program offers; else Windows-1252. A page of plain ASCII is in its
// declared encoding, or UTF-8.
Encoding DetectEncoding(std::string_view page);

}  // namespace quillfen
