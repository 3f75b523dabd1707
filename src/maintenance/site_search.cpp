/*
 * Searches the pages below a folder and reports each match with its line number and a piece of the
 * line to show. SearchSite checks the pattern, walks the folder and has RunPageJobs read and
 * search the pages through MatchesIn; a second callback adds each result to the totals and passes
 * it to the events. Within a page, MatchesIn takes the matches in ascending order, which the
 * LineCounter shared by its Describe calls depends on, as it only moves forward.
 */
#include "maintenance/site_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "maintenance/page_workers.h"
#include "maintenance/site_page.h"

namespace quillfen {
namespace {

// How much of a long line is shown around its match.
constexpr std::size_t kShownBefore = 80;
// Counted in bytes, not characters; a match longer than this is still shown up to the end of its
// line.
constexpr std::size_t kShownLine = 240;
constexpr char kCut[] = "\u2026";

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The start of the character that holds the byte at `at`.
std::size_t CharacterStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && IsContinuation(text[at])) {
        --at;
    }
    return at;
}

// How many LF bytes `text` holds, eight bytes at a time.
std::size_t CountLineFeeds(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        const std::uint64_t x = word ^ (kOnes * '\n');
        // The top bit of each byte of x that is not zero.
        const std::uint64_t nonZero = ((x & kLow7) + kLow7) | x;
        // Adding 0x7F to seven bits gives at most 0xFE, so no byte carries into the next. An LF is
        // 0 in x and gives 0x7F, top bit clear, and counts; an 'A' is 0x4B in x and gives 0xCA,
        // top bit set, and does not.
        count += std::size_t(std::popcount(~nonZero & ~kLow7));
    }
    for (; i < text.size(); ++i) {
        count += text[i] == '\n' ? 1 : 0;
    }
    return count;
}

// Walks the lines of a text forward, counting them: every LF, and every CR
// that no LF follows. A text without a CR has its LFs counted eight bytes at
// a time between one position asked for and the next; one with CRs is walked
// by memchr hops from one line end to the next.
class LineCounter {
  public:
    explicit LineCounter(std::string_view text)
        : text_(text), hasCr_(std::memchr(text.data(), '\r', text.size()) != nullptr) {}

    // The line `position` stands on; positions come in order. LineStart()
    // and LineEnd() are then the bounds of that line (the end at its first
    // CR or LF, or the end of the text).
    std::size_t LineOf(std::size_t position) {
        return hasCr_ ? HopTo(position) : CountTo(position);
    }
    std::size_t LineStart() const { return lineStart_; }
    std::size_t LineEnd() const { return lineEnd_; }

  private:
    std::size_t CountTo(std::size_t position) {
        if (position > counted_) {
            const std::string_view skipped = text_.substr(counted_, position - counted_);
            if (const std::size_t feeds = CountLineFeeds(skipped); feeds > 0) {
                line_ += feeds;
                const void* last = memrchr(skipped.data(), '\n', skipped.size());
                lineStart_ = std::size_t(static_cast<const char*>(last) - text_.data()) + 1;
            }
            counted_ = position;
        }
        // The end found earlier holds until a position lies past it, so many matches on one long
        // line cost one scan. A position on the LF itself still belongs to the line it ends.
        if (!endKnown_ || lineEnd_ < position) {
            lineEnd_ = position;
            Next(lineEnd_, '\n');
            endKnown_ = true;
        }
        return line_;
    }

    std::size_t HopTo(std::size_t position) {
        while (true) {
            // Next moves nextLf_ and nextCr_ to what it finds, so the farther of the two is met
            // again at once on the next turn.
            const std::size_t lf = Next(nextLf_, '\n');
            const std::size_t cr = Next(nextCr_, '\r');
            const std::size_t end = std::min(lf, cr);
            if (end >= position) {
                lineEnd_ = end;
                return line_;
            }
            if (end == cr) {
                nextCr_ = cr + 1;
                if (cr + 1 < text_.size() && text_[cr + 1] == '\n') {
                    continue;
                }
            } else {
                nextLf_ = lf + 1;
            }
            ++line_;
            lineStart_ = end + 1;
        }
    }

    // The first `c` at or after `from`, the text's size when there is none.
    std::size_t Next(std::size_t& from, char c) const {
        if (from < text_.size()) {
            const void* found = std::memchr(text_.data() + from, c, text_.size() - from);
            from = found != nullptr ? std::size_t(static_cast<const char*>(found) - text_.data())
                                    : text_.size();
        }
        return from;
    }

    std::string_view text_;
    bool hasCr_ = false;
    std::size_t nextLf_ = 0;
    std::size_t nextCr_ = 0;
    std::size_t counted_ = 0;
    bool endKnown_ = false;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
    std::size_t lineEnd_ = 0;
};

SiteMatch Describe(std::string_view text, LineCounter& lines, const TextMatch& match) {
    SiteMatch found;
    found.at = match.start;
    found.length = match.length;
    const std::size_t start = std::size_t(match.start);
    found.line = lines.LineOf(start);
    const std::size_t lineStart = lines.LineStart();
    const std::size_t lineEnd = lines.LineEnd();
    // A match that runs over several lines is marked up to the end of its first.
    const std::size_t matchEnd = std::min(start + std::size_t(match.length), lineEnd);
    std::size_t from = lineStart;
    std::size_t to = lineEnd;
    // In a 1000-byte ASCII line at the start of the text with a 10-byte match at 500, from is 420
    // and to is max(510, 660) = 660; after the three-byte ellipsis markStart is 83. The test on
    // start keeps the unsigned subtraction from wrapping. Both cuts move back to the start of a
    // character, so that no UTF-8 sequence is split.
    if (to - from > kShownLine) {
        from = CharacterStart(text,
                              std::max(lineStart, start > kShownBefore ? start - kShownBefore : 0));
        to = CharacterStart(text, std::min(lineEnd, std::max(matchEnd, from + kShownLine)));
    }
    found.lineText.reserve(to - from + 2 * (sizeof kCut - 1));
    if (from > lineStart) {
        found.lineText = kCut;
    }
    found.markStart = found.lineText.size() + (start - from);
    found.markLength = matchEnd - start;
    found.lineText.append(text.substr(from, to - from));
    if (to < lineEnd) {
        found.lineText += kCut;
    }
    return found;
}

// What a job hands back for one page: the matches when read is true, the reason when it is not.
struct SearchedPage {
    PageMatches matches;
    bool read = false;
    std::string reason;
    bool gaveUp = false;
};

}  // namespace

std::vector<SiteMatch> MatchesIn(std::string_view text, const TextQuery& query) {
    std::vector<SiteMatch> found;
    LineCounter lines(text);
    const Pos size = static_cast<Pos>(text.size());
    for (Pos from = 0; from <= size;) {
        const std::optional<TextMatch> match = query.Next(text, from);
        if (!match) {
            break;
        }
        found.push_back(Describe(text, lines, *match));
        const Pos end = match->start + match->length;
        // An empty match does not hold the search in place.
        from = match->length > 0 ? end : NextCharacter(text, end);
        // An empty match at the end is the last; no text is left after it to search.
        if (match->length == 0 && end >= size) {
            break;
        }
    }
    return found;
}

IoResult SearchSite(const std::string& folder, std::string_view pattern, const FindOptions& options,
                    const SiteSearchEvents& events, const std::atomic<bool>& stop,
                    SiteSearchTotals& totals) {
    totals = {};
    std::string error;
    // Compiled here just to report a bad pattern; the jobs below compile it again and dereference
    // the result unchecked, relying on this test.
    if (!TextQuery::Compile(pattern, options, &error)) {
        return IoResult::Failure(error);
    }
    SiteWalk walk;
    if (const IoResult walked = WalkSite(folder, walk); !walked) {
        return walked;
    }
    totals.skipped = std::move(walk.skipped);
    const std::size_t total = walk.pages.size();
    if (events.progress) {
        events.progress(0, total);
    }
    std::size_t done = 0;
    RunPageJobs<SearchedPage>(
        total,
        [&] {
            // Each call makes its own query; the returned job shares ownership of it, so the query
            // lives as long as the job.
            auto query = std::make_shared<TextQuery>(*TextQuery::Compile(pattern, options));
            return [&walk, query](std::size_t index) {
                SearchedPage page;
                page.matches.path = walk.pages[index].path;
                page.matches.relative = walk.pages[index].relative;
                const std::optional<OpenedPage> opened =
                    ReadSitePage(page.matches.path, page.reason);
                if (opened) {
                    page.read = true;
                    page.matches.matches = MatchesIn(opened->text, *query);
                    page.gaveUp = query->GaveUp();
                }
                return page;
            };
        },
        [&](std::size_t, SearchedPage&& page) {
            // done and totals are changed without a lock, which relies on these calls coming one
            // at a time.
            ++done;
            if (!page.read) {
                totals.skipped.push_back({page.matches.relative, page.reason});
            } else {
                ++totals.pages;
                totals.gaveUp = totals.gaveUp || page.gaveUp;
                if (!page.matches.matches.empty()) {
                    ++totals.pagesMatched;
                    totals.matches += page.matches.matches.size();
                    if (events.found) {
                        events.found(std::move(page.matches));
                    }
                }
            }
            if (events.progress) {
                events.progress(done, total);
            }
        },
        stop);
    // Judged by the pages left undone: a stop that comes after the last page is not a cancel.
    totals.cancelled = done < total;
    std::sort(totals.skipped.begin(), totals.skipped.end(),
              [](const SkippedFile& a, const SkippedFile& b) { return a.relative < b.relative; });
    return IoResult::Success();
}

std::string SiteMatchLine(const std::string& relative, const SiteMatch& match) {
    return relative + ':' + std::to_string(match.line) + ": " + match.lineText;
}

// One match in one page, with two files skipped and a cancel, gives "1 match in 1 page; 2 files
// skipped; cancelled".
std::string SiteSearchSummary(const SiteSearchTotals& totals) {
    std::string line =
        std::to_string(totals.matches) + (totals.matches == 1 ? " match in " : " matches in ") +
        std::to_string(totals.pagesMatched) + (totals.pagesMatched == 1 ? " page" : " pages");
    if (!totals.skipped.empty()) {
        line += "; " + std::to_string(totals.skipped.size()) +
                (totals.skipped.size() == 1 ? " file skipped" : " files skipped");
    }
    if (totals.gaveUp) {
        line += "; the regular expression was too costly for some pages";
    }
    if (totals.cancelled) {
        line += "; cancelled";
    }
    return line;
}

}  // namespace quillfen
