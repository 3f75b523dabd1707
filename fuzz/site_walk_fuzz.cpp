// The walk Update Site makes of a folder, over trees of folders, pages,
// other files and symbolic links (inside the folder, out of it, to folders
// above, to nothing, in loops) built from the input.
// Invariants: the walk ends; every page it gives lies inside the folder as
// the system resolves it, is a regular file named .htm or .html there, and is
// given once (no two pages are one file); every skipped entry is a path
// under the folder.

#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "maintenance/site_update.h"
#include "maintenance/site_walk.h"

namespace {

namespace fs = std::filesystem;
using quillfen::fuzz::Check;

// One folder for the whole run: site/ is walked, outside/ is not.
const std::string& Root() {
    static const std::string root = [] {
        std::string pattern = fs::temp_directory_path() / "quillfen-walk-fuzz-XXXXXX";
        Check(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        return pattern;
    }();
    return root;
}

constexpr const char* kNames[] = {"a", "b.html", "c.htm", "d.txt", "E.HTML", "f.html.bak"};

// Without a reader, opening a FIFO made earlier under the same name would
// wait for ever; O_NONBLOCK makes that open fail instead.
void WriteFile(const std::string& path, const char* text) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0644);
    if (file >= 0) {
        static_cast<void>(write(file, text, std::strlen(text)));
        close(file);
    }
}

std::string RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    std::string resolved = real != nullptr ? real : "";
    std::free(real);
    return resolved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string site = Root() + "/site";
    const std::string outside = Root() + "/outside";
    std::error_code error;
    fs::remove_all(site, error);
    fs::remove_all(outside, error);
    fs::create_directories(site);
    fs::create_directories(outside + "/folder");
    WriteFile(outside + "/notes.txt", "<ADDRESS></ADDRESS>");
    WriteFile(outside + "/far.html", "<ADDRESS></ADDRESS>");

    // Folders made so far, relative to the site ("" is the site itself),
    // and every entry, for links to point at.
    std::vector<std::string> folders{""};
    std::vector<std::string> entries{
        "", "..", "../outside", "../outside/notes.txt", "../outside/far.html", "nowhere.html", "/"};
    for (int step = 0; step < 24 && input.remaining_bytes() > 0; ++step) {
        const std::string parent =
            folders[input.ConsumeIntegralInRange<std::size_t>(0, folders.size() - 1)];
        const std::string name =
            kNames[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
        const std::string relative = parent.empty() ? name : parent + "/" + name;
        const std::string path = site + "/" + relative;
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                if (mkdir(path.c_str(), 0755) == 0) {
                    folders.push_back(relative);
                }
                break;
            case 1:
                WriteFile(path, "<ADDRESS></ADDRESS>");
                break;
            case 2: {
                // Relative to the link's own folder, or absolute.
                const std::string& target =
                    entries[input.ConsumeIntegralInRange<std::size_t>(0, entries.size() - 1)];
                const bool absolute = input.ConsumeBool();
                const std::string to =
                    absolute || target.starts_with("/") ? site + "/" + target : target;
                static_cast<void>(symlink(to.c_str(), path.c_str()));
                break;
            }
            default:
                static_cast<void>(mkfifo(path.c_str(), 0644));
                break;
        }
        entries.push_back(relative);
    }

    std::vector<std::string> pages;
    std::vector<quillfen::PageResult> skipped;
    Check(static_cast<bool>(quillfen::FindPages(site, pages, &skipped)), "the walk failed");
    const std::string root = RealPath(site);
    std::set<std::pair<dev_t, ino_t>> files;
    for (const std::string& page : pages) {
        Check(page.starts_with(site + "/"), "a page outside the folder's name");
        const std::string real = RealPath(page);
        Check(real.starts_with(root + "/"), "a page outside the folder");
        Check(quillfen::IsPageName(fs::path(real).filename().string()),
              "a page that is not a .htm or .html file");
        struct stat info {};
        Check(stat(page.c_str(), &info) == 0 && S_ISREG(info.st_mode), "a page that is no file");
        Check(files.insert({info.st_dev, info.st_ino}).second, "a page given twice");
    }
    for (const quillfen::PageResult& result : skipped) {
        Check(result.outcome == quillfen::PageOutcome::Skipped, "a passed entry not skipped");
        Check(result.path.starts_with(site + "/"), "a skipped entry outside the folder");
    }
    return 0;
}
