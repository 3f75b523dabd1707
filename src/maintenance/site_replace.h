#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/text_find.h"
#include "maintenance/site_undo.h"
#include "maintenance/site_walk.h"

namespace quillfen {

// A page a replace across the site is to change, and how many matches a
// search found in it.
struct ReplacePage {
    std::string path;
    std::string relative;
    std::size_t matches = 0;
};

// Replace in Site: what to replace, with what, in which pages.
struct SiteReplace {
    std::string folder;
    std::string pattern;
    std::string replacement;
    FindOptions options;
    std::vector<ReplacePage> pages;
};

struct ReplaceOutcome {
    // The pages written, each with the matches replaced in it.
    std::vector<ReplacePage> replaced;
    std::size_t matches = 0;
    // The pages left as they were, and why: open with unsaved changes in a
    // window, not to be read or written, or no longer holding a match.
    std::vector<SkippedFile> left;
};

// The page's text with every match replaced as Replace All does in the
// editor, the line ends of the replacement written as the page's own;
// `count` says how many.
std::string ReplacedText(std::string_view text, const TextQuery& query,
                         std::string_view replacement, LineEnd lineEnd, std::size_t& count);

// Replaces every match in each page of `job`, page by page: read in its own
// encoding, written back through the atomic writer in the same encoding and
// line end, after its bytes were kept in `undo`. A page that no match
// changes is not touched. `heldWithChanges` tells whether a page is open
// with unsaved changes in a window of the program: it is left alone then.
// Fails, writing nothing, when the undo store cannot be started.
[[nodiscard]] IoResult ReplaceInSite(const SiteReplace& job, SiteUndoStore& undo,
                                     const std::function<bool(const std::string&)>& heldWithChanges,
                                     ReplaceOutcome& outcome);

}  // namespace quillfen
