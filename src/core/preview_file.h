#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/file_io.h"

namespace quillfen {

// The tag that makes the browser find a page's images, style sheets and links
// from a copy kept elsewhere: <BASE HREF="file:///folder/"> for the folder of
// `pageFile`, percent-encoded. Empty for an unnamed page.
std::string BaseTagFor(const std::string& pageFile);

// Where the preview copy gets that tag: right after the page's first <HEAD>
// tag, or at its start when it has none; npos when the page has a BASE tag of
// its own.
std::size_t BasePlace(std::string_view text);

// Writes the page for the browser: `text` followed by one CR LF, to
// temp1.html in the private folder <cacheRoot>/preview, replacing the last
// preview atomically; a link standing at the file's place is replaced, not
// followed. The folder is created with mode 0700 and given that
// mode again if it has more; a folder that is a symbolic link, is no folder
// or belongs to another user is refused, since others could read or plant
// the file there. `writtenPath` is set to the file's path, also when the
// write fails, so a failure can name the file. For a page saved as
// `pageFile` the copy carries the BASE tag above.
[[nodiscard]] IoResult WritePreviewFile(std::string_view text, const std::string& cacheRoot,
                                        std::string& writtenPath, const std::string& pageFile = {});

}  // namespace quillfen
