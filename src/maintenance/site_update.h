#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "core/text_buffer.h"
#include "settings/settings.h"

namespace quillfen {

enum class PageOutcome { Changed, Unchanged, Failed, Skipped };

// What updating one page's address line came to; `reason` for a failed or
// skipped page.
struct PageResult {
    std::string path;
    PageOutcome outcome = PageOutcome::Unchanged;
    std::string reason;
};

// Rewrites the address line of page files as Tools > Update Address does for
// the page that is open: the title from the page's own TITLE element, the
// author, e-mail and address options from `settings`, and `today`.
class AddressUpdater {
  public:
    AddressUpdater(const Settings& settings, std::string today)
        : settings_(settings), today_(std::move(today)) {}

    // The page's bytes with the address line written in, read and written in
    // the page's own encoding and line end as the editor does; none when that
    // encoding cannot be written here.
    std::optional<std::string> Updated(const std::string& page);

    // Reads the page and writes it back through the atomic writer when its
    // bytes change; a page that would not change is not touched at all, and
    // with `dryRun` nothing is written. A file that is not a .htm or .html
    // page, under its own name or the name a symbolic link leads to, is
    // skipped and never read or written.
    PageResult UpdateFile(const std::string& path, bool dryRun);

  private:
    const Settings& settings_;
    std::string today_;
    // One buffer for every page, so its memory is reused.
    TextBuffer buffer_;
};

// Updates every page of `paths` as AddressUpdater::UpdateFile does, several
// pages at a time (most of the time goes into waiting for the disk), and
// gives one result per page in the order of `paths`. `progress`, when given,
// is called now and then on the calling thread with the number of pages done;
// once it returns false no further page is started, and the results end with
// the last page that was. It is called with 0 before the first page.
std::vector<PageResult> UpdateFiles(const std::vector<std::string>& paths, const Settings& settings,
                                    const std::string& today, bool dryRun,
                                    const std::function<bool(std::size_t done)>& progress = {});

// The .htm and .html files (any letter case) in `folder` and its subfolders
// as WalkSite finds them, each file once, sorted. What the walk passed over
// (links out of the folder or to a file that is no page, loops, unreadable
// folders) and second names of a page already found go to `skipped` (when
// given) as skipped results, sorted. Fails only when `folder` itself cannot
// be read.
[[nodiscard]] IoResult FindPages(const std::string& folder, std::vector<std::string>& pages,
                                 std::vector<PageResult>* skipped = nullptr);

// "<path>: changed", "<path>: unchanged", "<path>: failed: <reason>" or
// "<path>: skipped: <reason>"; a dry run says "would change" for "changed".
std::string ResultLine(const PageResult& result, bool dryRun);

// "3 pages: 1 changed, 1 unchanged, 1 failed", with the skipped pages when
// there are any; a dry run's ends with "; nothing written".
std::string SummaryLine(const std::vector<PageResult>& results, bool dryRun);

// The pages of `results` that changed, or would change in a dry run, in
// their order.
std::vector<std::string> PagesThatWouldChange(const std::vector<PageResult>& results);

// "Update the address line of N pages?" ("of 1 page?" for one).
std::string UpdateQuestion(std::size_t pages);

// What is said instead when Update Address Line is off.
inline constexpr std::string_view kAddressLineOff =
    "Update Address Line is off in the settings: no page was changed.";

}  // namespace quillfen
