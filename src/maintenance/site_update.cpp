/*
 * Finds the pages of a site, updates their address lines on several threads and puts the outcome
 * into words. FindPages turns the walk of a folder into a sorted list with one name per file,
 * which can be handed to UpdateFiles. There up to eight workers draw indexes from a shared
 * counter, each with an AddressUpdater of its own, and store a result in the slot of that index,
 * while the calling thread reports progress and may stop them. A dry run takes the same path up to
 * the write, so both kinds of run give results of the same form.
 */
#include "maintenance/site_update.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "core/atomic_writer.h"
#include "core/file_identity.h"
#include "core/page_format.h"
#include "core/tag_content.h"
#include "core/text_search.h"
#include "maintenance/address_line.h"
#include "maintenance/site_walk.h"

namespace quillfen {
namespace {

// Pages written at once: enough to keep the disk busy while each one waits
// for its data to be synced, whatever the number of processors.
constexpr unsigned kWorkers = 8;
// The longest the calling thread waits before it looks at the count again; a finished page wakes
// it sooner.
constexpr auto kProgressEvery = std::chrono::milliseconds(30);

std::string Join(const std::string& folder, const std::string& relative) {
    return folder.ends_with('/') ? folder + relative : folder + '/' + relative;
}

// Why the file at `path` is no page to write, if it is none: its name, or
// the name of the file a symbolic link leads to, does not end in .htm or
// .html, or it is not a regular file.
std::optional<std::string> NotAPage(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A folder or a missing file fails to be read.
    const fs::file_status status = fs::symlink_status(path, error);
    // No objection is raised here, so UpdateFile goes on to the read and reports a failed page
    // with the system's reason, not a skipped one.
    if (error || !fs::exists(status) || fs::is_directory(status)) {
        return std::nullopt;
    }
    // The path's own name is tested before a link is followed: notes.txt is refused even when it
    // links to index.html.
    if (!IsPageName(std::filesystem::path(path).filename().string())) {
        return "it is not a .htm or .html page";
    }
    if (!fs::is_symlink(status)) {
        return std::nullopt;
    }
    // Follows the whole chain, so a link to a link is judged by the last file's name. A missing
    // target and a chain that runs in a circle both end in the error below.
    const fs::path target = fs::canonical(path, error);
    if (error) {
        return "it is a symbolic link that leads nowhere";
    }
    if (!IsPageName(target.filename().string()) || !fs::is_regular_file(target, error)) {
        return "it is a symbolic link to " + target.string() +
               ", which is not a .htm or .html page";
    }
    return std::nullopt;
}

}  // namespace

// Text and format must both be set before PageBytes, which encodes by that format. The format
// stays in buffer_ afterwards, and UpdateFile takes the encoding's name from it when no bytes come
// back. As each call refills the same buffer, one updater must not be used by two threads at once.
std::optional<std::string> AddressUpdater::Updated(const std::string& page) {
    OpenedPage opened = OpenPage(page);
    buffer_.SetText(opened.text);
    buffer_.SetFormat(opened.format);
    // Opening the page fills the title store from its TITLE element.
    UpdateAddressLine(buffer_, settings_, GetTagContent(buffer_, "TITLE"), today_);
    return buffer_.PageBytes();
}

PageResult AddressUpdater::UpdateFile(const std::string& path, bool dryRun) {
    if (const std::optional<std::string> why = NotAPage(path)) {
        return {path, PageOutcome::Skipped, *why};
    }
    std::string page;
    if (const IoResult read = ReadFileBytes(path, page); !read) {
        return {path, PageOutcome::Failed, read.reason};
    }
    const std::optional<std::string> updated = Updated(page);
    if (!updated) {
        return {path, PageOutcome::Failed,
                "This system cannot write text in " +
                    std::string(EncodingName(buffer_.Format().encoding)) + "."};
    }
    // Compared before dryRun is looked at, so a dry run tells changed from unchanged pages just as
    // a real one does.
    if (*updated == page) {
        return {path, PageOutcome::Unchanged, {}};
    }
    if (!dryRun) {
        if (const IoResult written = WriteFileAtomic(path, *updated); !written) {
            return {path, PageOutcome::Failed, written.reason};
        }
    }
    return {path, PageOutcome::Changed, {}};
}

std::vector<PageResult> UpdateFiles(const std::vector<std::string>& paths, const Settings& settings,
                                    const std::string& today, bool dryRun,
                                    const std::function<bool(std::size_t done)>& progress) {
    std::vector<std::optional<PageResult>> results(paths.size());
    // The next index to hand out. It can pass paths.size(), as a worker learns that no page is
    // left by drawing one index too many: 3 pages and 3 workers leave it at 6 when nothing stops
    // them.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable changed;
    std::size_t done = 0;
    const auto work = [&] {
        AddressUpdater updater(settings, today);
        while (!stop) {
            const std::size_t page = next++;
            if (page >= paths.size()) {
                break;
            }
            PageResult result = updater.UpdateFile(paths[page], dryRun);
            // Taken only after the page is finished, so workers read and write their pages in
            // parallel and queue just to store a result and count it.
            const std::lock_guard<std::mutex> guard(lock);
            results[page] = std::move(result);
            ++done;
            changed.notify_all();
        }
    };
    // Asked before a thread exists, so a refusal here leaves every page untouched and gives no
    // results.
    if (progress && !progress(0)) {
        return {};
    }
    // Declared after the state the workers use by reference, so that if progress throws, the
    // threads are joined before that state is destroyed.
    std::vector<std::jthread> running;
    for (unsigned i = 0; i < kWorkers && i < paths.size(); ++i) {
        running.emplace_back(work);
    }
    {
        std::unique_lock<std::mutex> guard(lock);
        // Without a stop, waits for every page; after one, only for the pages already drawn. With
        // 10 pages and next at 5 when stop is set, it ends once done is 5. The min is needed
        // because next can run past the last page, a number done never reaches.
        while (done < paths.size() && !(stop && done >= std::min(next.load(), paths.size()))) {
            // The time limit lets progress be called, and so cancel, even while no page finishes.
            changed.wait_for(guard, kProgressEvery);
            if (progress && !stop) {
                const std::size_t doneNow = done;
                // The lock is released during the call, so a slow progress function does not hold
                // up workers with results to store. The count is copied first because done may
                // only be read under the lock.
                guard.unlock();
                stop = !progress(doneNow);
                guard.lock();
            }
        }
    }
    // Every page a worker has started is finished before the results are read.
    running.clear();
    std::vector<PageResult> ordered;
    ordered.reserve(paths.size());
    // Indexes are handed out in order and each page drawn is finished, so the filled slots form an
    // unbroken run from the start. The first empty one marks where a stop took effect.
    for (std::optional<PageResult>& result : results) {
        if (!result) {
            break;
        }
        ordered.push_back(std::move(*result));
    }
    return ordered;
}

// Both outputs are assigned only at the end, so a failed walk leaves the caller's vectors as they
// were.
IoResult FindPages(const std::string& folder, std::vector<std::string>& pages,
                   std::vector<PageResult>* skipped) {
    SiteWalk walk;
    if (const IoResult walked = WalkSite(folder, walk); !walked) {
        return walked;
    }
    std::vector<PageResult> passed;
    for (const SkippedFile& file : walk.skipped) {
        passed.push_back({Join(folder, file.relative), PageOutcome::Skipped, file.reason});
    }
    // A page reached by a second name inside the folder is written once,
    // under its own name rather than a link's.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::string> seen;
    std::vector<std::string> found;
    // Two passes, plain names first: if a.html links to z.html beside it, z.html is kept and
    // a.html is skipped as the same file, though it sorts first.
    for (const bool links : {false, true}) {
        for (const SitePage& page : walk.pages) {
            std::error_code error;
            if (std::filesystem::is_symlink(page.path, error) != links) {
                continue;
            }
            const std::optional<FileIdentity> identity = ReadFileIdentity(page.path);
            // A page whose identity cannot be read counts as new, so it stays in the list instead
            // of vanishing. The end iterator paired with it is not dereferenced, since added is
            // true.
            const auto [first, added] =
                identity
                    ? seen.emplace(std::make_pair(identity->device, identity->inode), page.path)
                    : std::make_pair(seen.end(), true);
            if (added) {
                found.push_back(page.path);
            } else {
                passed.push_back(
                    {page.path, PageOutcome::Skipped, "the same file as " + first->second});
            }
        }
    }
    // The two passes left plain names ahead of links, so the order of the walk has to be made
    // again.
    std::sort(found.begin(), found.end());
    std::sort(passed.begin(), passed.end(),
              [](const PageResult& a, const PageResult& b) { return a.path < b.path; });
    pages = std::move(found);
    if (skipped != nullptr) {
        *skipped = std::move(passed);
    }
    return IoResult::Success();
}

// The switch has no default, so a compiler can warn when an outcome is added without its wording;
// the last return covers a value outside the enum.
std::string ResultLine(const PageResult& result, bool dryRun) {
    switch (result.outcome) {
        case PageOutcome::Changed:
            return result.path + (dryRun ? ": would change" : ": changed");
        case PageOutcome::Unchanged:
            return result.path + ": unchanged";
        case PageOutcome::Failed:
            return result.path + ": failed: " + result.reason;
        case PageOutcome::Skipped:
            return result.path + ": skipped: " + result.reason;
    }
    return result.path;
}

// The total includes skipped pages: one skipped page alone gives "1 page: 0 changed, 0 unchanged,
// 0 failed, 1 skipped".
std::string SummaryLine(const std::vector<PageResult>& results, bool dryRun) {
    const auto count = [&](PageOutcome outcome) {
        return std::to_string(
            std::count_if(results.begin(), results.end(),
                          [&](const PageResult& r) { return r.outcome == outcome; }));
    };
    std::string line =
        std::to_string(results.size()) + (results.size() == 1 ? " page: " : " pages: ") +
        count(PageOutcome::Changed) + (dryRun ? " would change, " : " changed, ") +
        count(PageOutcome::Unchanged) + " unchanged, " + count(PageOutcome::Failed) + " failed";
    // count returns text, hence the comparison with "0".
    if (const std::string skipped = count(PageOutcome::Skipped); skipped != "0") {
        line += ", " + skipped + " skipped";
    }
    if (dryRun) {
        line += "; nothing written";
    }
    return line;
}

std::vector<std::string> PagesThatWouldChange(const std::vector<PageResult>& results) {
    std::vector<std::string> pages;
    for (const PageResult& result : results) {
        if (result.outcome == PageOutcome::Changed) {
            pages.push_back(result.path);
        }
    }
    return pages;
}

std::string UpdateQuestion(std::size_t pages) {
    return "Update the address line of " + std::to_string(pages) +
           (pages == 1 ? " page?" : " pages?");
}

}  // namespace quillfen
