#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

// The command line a desktop entry (a .desktop file) runs for one address:
// the program and its arguments from the Exec key of the [Desktop Entry]
// group, split and unquoted as the desktop entry rules say, with %u and %U
// replaced by `url`, %f and %F by `path`, %% by % and the other field codes
// dropped. An entry whose Exec names no file or address gets `url` at the end.
// Empty when the entry has no Exec key. No shell ever reads it.
std::vector<std::string> DesktopEntryCommand(std::string_view entry, const std::string& url,
                                             const std::string& path);

}  // namespace quillfen
