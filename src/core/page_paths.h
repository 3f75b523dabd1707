#pragma once

#include <string>

namespace quillfen {

// The path from the root, the working directory completing a relative one,
// without "." or ".." steps, with "/" separators.
std::string AbsolutePath(const std::string& path);

// The path the system resolves: absolute, every symbolic link in it
// followed (so "lnk/../page.html" is the page beside the link's target, not
// beside the link), and the part that does not exist yet read as written.
// What the program remembers a page by; the name shown stays the user's.
std::string ResolvedPath(const std::string& path);

// The folder that holds the page, absolute and without a trailing slash
// (the working directory completes a relative name); empty while the page is
// unnamed.
std::string PageFolder(const std::string& pageFile);

// How the page refers to `target`: the path from the page's folder with "/"
// separators ("img/logo.png", "../logo.png"), or `target` made absolute while
// the page is unnamed.
std::string PathFromPage(const std::string& pageFile, const std::string& target);

}  // namespace quillfen
