#pragma once

#include <string>

#include "core/file_io.h"

namespace quillfen {

// Starts `program` as a new window of its own (`program --new-window`, and
// `-- page` unless the page is empty) and returns without waiting for it;
// the page's name reaches it byte for byte and is never read as a command.
[[nodiscard]] IoResult StartNewWindow(const std::string& program, const std::string& page);

// This program's own file, as the system started it.
std::string OwnProgram();

}  // namespace quillfen
