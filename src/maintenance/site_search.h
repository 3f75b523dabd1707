#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "core/text_find.h"
#include "maintenance/site_walk.h"

namespace quillfen {

// One match in a page of the site.
struct SiteMatch {
    // The line it starts on, from 1.
    std::size_t line = 0;
    // Where it stands in the page's text as the editor holds it once opened.
    Pos at = 0;
    Pos length = 0;
    // The line it stands on, a long one cut down to a stretch around the
    // match, and where the match is in that text.
    std::string lineText;
    std::size_t markStart = 0;
    std::size_t markLength = 0;
};

// The matches of one page.
struct PageMatches {
    std::string path;
    std::string relative;
    std::vector<SiteMatch> matches;
};

struct SiteSearchTotals {
    std::size_t pages = 0;
    std::size_t pagesMatched = 0;
    std::size_t matches = 0;
    std::vector<SkippedFile> skipped;
    bool cancelled = false;
    // The regular expression library gave up on some page: a page may hold
    // a match that was not found.
    bool gaveUp = false;
};

struct SiteSearchEvents {
    // A page with matches, in the order of the pages' relative paths; called
    // from the searching threads, one call at a time.
    std::function<void(PageMatches&&)> found;
    // How many of the pages are done, now and then; from the same threads.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// Searches every page below `folder` for `pattern` as Find does in the page
// open (the same engine and options), each page read in its own encoding.
// Pages that cannot be read or hold no text are counted as skipped; so are
// the files the walk passes over. Stops soon after `stop` is set. Fails only
// when the folder cannot be read or the pattern is no pattern (`error`).
[[nodiscard]] IoResult SearchSite(const std::string& folder, std::string_view pattern,
                                  const FindOptions& options, const SiteSearchEvents& events,
                                  const std::atomic<bool>& stop, SiteSearchTotals& totals);

// Every match of `query` in `text`, one after another from the start, as
// Replace All takes them.
std::vector<SiteMatch> MatchesIn(std::string_view text, const TextQuery& query);

// "relative/path.html:12: the line's text".
std::string SiteMatchLine(const std::string& relative, const SiteMatch& match);

// "12 matches in 3 pages", with the skipped files and a cancel when there
// are any.
std::string SiteSearchSummary(const SiteSearchTotals& totals);

}  // namespace quillfen
