#pragma once

#include <string>
#include <string_view>

#include "core/file_io.h"

namespace quillfen {

// Writes the page for the browser: `text` followed by one CR LF, to
// temp1.html in the private folder <cacheRoot>/preview, replacing the last
// preview atomically; a link standing at the file's place is replaced, not
// followed. The folder is created with mode 0700 and given that
// mode again if it has more; a folder that is a symbolic link, is no folder
// or belongs to another user is refused, since others could read or plant
// the file there. `writtenPath` is set to the file's path, also when the
// write fails, so a failure can name the file.
[[nodiscard]] IoResult WritePreviewFile(std::string_view text, const std::string& cacheRoot,
                                        std::string& writtenPath);

}  // namespace quillfen
