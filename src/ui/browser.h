#pragma once

#include <string>

namespace quillfen {

// Opens the local file in the desktop's default web browser (the handler of
// https links, as `xdg-settings get default-web-browser` names it), or with
// `xdg-open` when there is none or it cannot be started. No shell reads the
// name. False when no program could be started.
bool OpenInBrowser(const std::string& path);

}  // namespace quillfen
