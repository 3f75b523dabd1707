#include "maintenance/site_update.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/tag_content.h"
#include "core/text_search.h"
#include "maintenance/address_line.h"

namespace quillfen {
namespace {

bool IsPageName(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return EqualNoCase(extension, ".htm") || EqualNoCase(extension, ".html");
}

}  // namespace

std::string AddressUpdater::Updated(std::string_view page) {
    buffer_.SetText(page);
    // Opening the page fills the title store from its TITLE element.
    UpdateAddressLine(buffer_, settings_, GetTagContent(buffer_, "TITLE"), today_);
    return buffer_.Text();
}

PageResult AddressUpdater::UpdateFile(const std::string& path, bool dryRun) {
    std::string page;
    if (const IoResult read = ReadFileBytes(path, page); !read) {
        return {path, PageOutcome::Failed, read.reason};
    }
    const std::string updated = Updated(page);
    if (updated == page) {
        return {path, PageOutcome::Unchanged, {}};
    }
    if (!dryRun) {
        if (const IoResult written = WriteFileAtomic(path, updated); !written) {
            return {path, PageOutcome::Failed, written.reason};
        }
    }
    return {path, PageOutcome::Changed, {}};
}

IoResult FindPages(const std::string& folder, std::vector<std::string>& pages) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                          error);
    if (error) {
        return IoResult::Failure(error.message());
    }
    std::vector<std::string> found;
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
        if (error) {
            return IoResult::Failure(error.message());
        }
        if (IsPageName(walk->path()) && walk->is_regular_file(error)) {
            found.push_back(walk->path().string());
        }
    }
    std::sort(found.begin(), found.end());
    pages = std::move(found);
    return IoResult::Success();
}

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
    if (const std::string skipped = count(PageOutcome::Skipped); skipped != "0") {
        line += ", " + skipped + " skipped";
    }
    if (dryRun) {
        line += "; nothing written";
    }
    return line;
}

}  // namespace quillfen
