#pragma once

#include <string>

namespace quillfen {

// Opens the local file in the user's web browser, the way the desktop opens
// any web page; no shell and no fixed program path are involved. False when
// no browser could be started.
bool OpenInBrowser(const std::string& path);

}  // namespace quillfen
