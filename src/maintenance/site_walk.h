#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"

namespace quillfen {

// A page file below a site's folder: its path as the system takes it, and
// the same relative to the folder ("sub/page.html").
struct SitePage {
    std::string path;
    std::string relative;
};

// A file or folder the walk passed over, relative to the folder, and why.
struct SkippedFile {
    std::string relative;
    std::string reason;
};

struct SiteWalk {
    // Sorted by their relative paths.
    std::vector<SitePage> pages;
    std::vector<SkippedFile> skipped;
};

// Whether the name ends in .htm or .html, in any letter case.
bool IsPageName(std::string_view name);

// Every page file (.htm, .html) in `folder` and its subfolders. A symbolic
// link is followed while it stays inside the folder; one that leads out of
// it, one named as a page that leads to a file that is not one, one that comes back to a folder
// already walked (a loop), a name that is not a regular file and a folder that cannot be read are
// passed over and listed in `skipped`. Fails only when `folder` itself cannot be read.
[[nodiscard]] IoResult WalkSite(const std::string& folder, SiteWalk& walk);

}  // namespace quillfen
