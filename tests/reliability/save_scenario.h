#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace quillfen::testing {

// Page content of exactly `size` bytes, built from a repeated line so that a
// mix of two versions or a cut-off copy never equals either one.
std::string PageOfSize(std::size_t size, const std::string& line);
inline std::string NewPage(std::size_t size) {
    return PageOfSize(size, "<P>the new page, saved over the old one</P>\r\n");
}
inline std::string OldPage(std::size_t size) {
    return PageOfSize(size, "<P>old</P>\r\n");
}

// Opens a session on `path` as if the page had been loaded from it, makes the
// document `content` the way typing does and saves with File > Save. Returns
// a report of what the session and the user saw, to be read by ReadReport;
// it may come from another process.
std::string SaveModifiedPage(const std::string& path, const std::string& content);

struct SaveReport {
    bool aborted = false;
    bool documentSaved = true;
    std::vector<std::string> messages;         // "title|text" for every prompt shown
    std::map<std::string, std::string> extra;  // any other "key=value" line
};

SaveReport ReadReport(const std::string& report);

}  // namespace quillfen::testing
