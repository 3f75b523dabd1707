#pragma once

#include <optional>
#include <string_view>

#include "core/page_encoding.h"

namespace quillfen {

// The charset the first META element near the top of the page declares
// (charset=..., quoted or not, also inside an http-equiv content), when it
// names an encoding the program offers.
std::optional<Encoding> DeclaredEncoding(std::string_view page);

// The encoding a page read from a file is in: a UTF-8 byte-order mark;
// else UTF-8 when the bytes are UTF-8 and not all ASCII; else the encoding
// its META element declares; else the detector's guess when it is one the
// program offers; else Windows-1252. A page of plain ASCII is in its
// declared encoding, or UTF-8.
Encoding DetectEncoding(std::string_view page);

}  // namespace quillfen
