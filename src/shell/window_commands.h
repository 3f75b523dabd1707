#pragma once

#include <functional>
#include <string>

#include "core/editor_buffer.h"
#include "core/prompts.h"

namespace quillfen {

// Starts a web browser on a file; false when none could be started.
using BrowserLauncher = std::function<bool(const std::string& path)>;

// File > Preview: writes the page with a line end to the preview file under
// `cacheRoot` and opens it in a web browser. Tells the user when either step
// fails, and when there is no `cacheRoot` (the user's folders are unknown).
// A page saved as `pageFile` is shown with its own folder as the base of its
// relative addresses.
void Preview(const EditorBuffer& editor, const std::string& cacheRoot, Prompts& prompts,
             const BrowserLauncher& openInBrowser, const std::string& pageFile = {});

// Help > About.
void ShowAbout(Prompts& prompts);

}  // namespace quillfen
