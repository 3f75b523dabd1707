#pragma once

#include <optional>
#include <string>

#include "core/page_format.h"

namespace quillfen {

// A page of a site read as File > Open reads it: its bytes decoded from the
// encoding detected for them. None, with the reason, when the file cannot be
// read or holds no text (a NUL byte says it is some other kind of file).
std::optional<OpenedPage> ReadSitePage(const std::string& path, std::string& reason);
// The same for bytes already read.
std::optional<OpenedPage> OpenSitePage(std::string bytes, std::string& reason);

// The reason given for a file that is not text.
inline constexpr char kNotText[] = "not a text file";

}  // namespace quillfen
