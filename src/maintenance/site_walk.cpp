/*
 * Walks a folder tree depth first, gathering page files and noting what it passed over and why.
 * WalkSite resolves the folder's real path, makes sure it can be opened and starts Walker::Folder
 * on it. Folder sorts the entries by the kind readdir gives, leaves links and entries of unknown
 * kind to Linked, and then calls itself for the subfolders. Device and inode numbers, kept across
 * the whole walk, stop it from entering a folder twice. Both lists are sorted once the walk is
 * over.
 */
#include "maintenance/site_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "core/text_search.h"

namespace quillfen {
namespace {

constexpr char kLoop[] = "symbolic-link loop";
constexpr char kOutside[] = "symbolic link out of the folder";
constexpr char kNoPage[] = "symbolic link to a file that is not a .htm or .html page";

// Lets unique_ptr close the folder on each way out of a function.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// The real path, every link resolved; empty when there is none.
std::string RealPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, so it must be released with
    // free.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// Both paths must be resolved already, as only text is compared. The slash test keeps neighbours
// apart: with root "/site", "/site2/a.htm" has '2' where the slash must be. Root "/" needs its own
// case because it ends in that slash itself.
bool Inside(const std::string& path, const std::string& root) {
    return path == root || root == "/" ||
           (path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/');
}

class Walker {
  public:
    Walker(std::string folder, std::string root, SiteWalk& walk)
        : folder_(std::move(folder)), root_(std::move(root)), walk_(walk) {}

    // `relative` is empty for the top folder. `throughLink` stays true for everything below a
    // linked folder, so each folder down there is checked against root_ again.
    void Folder(const std::string& relative, bool throughLink) {
        const std::string path = Join(folder_, relative);
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) {
            Skip(relative, errno == ELOOP ? kLoop : std::strerror(errno));
            return;
        }
        const std::pair<dev_t, ino_t> id{info.st_dev, info.st_ino};
        // Must come before the visited_ test: an ancestor is in both sets, and would otherwise be
        // reported as walked under another name instead of as a loop.
        if (std::find(ancestors_.begin(), ancestors_.end(), id) != ancestors_.end()) {
            Skip(relative, kLoop);
            return;
        }
        // Two names can lead to one folder without a loop; the first to be reached is walked, the
        // second only listed.
        if (!visited_.insert(id).second) {
            Skip(relative, "folder already walked under another name");
            return;
        }
        if (throughLink && !Inside(RealPath(path), root_)) {
            Skip(relative, kOutside);
            return;
        }
        const std::unique_ptr<DIR, DirCloser> dir(opendir(path.c_str()));
        if (!dir) {
            Skip(relative, std::string("cannot read the folder: ") + std::strerror(errno));
            return;
        }
        // Subfolders wait until the entries are read and are then sorted, so which of two names
        // for a folder is walked does not depend on readdir's order.
        std::vector<std::pair<std::string, bool>> folders;
        while (const dirent* entry = readdir(dir.get())) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            const std::string child = relative.empty() ? name : relative + '/' + name;
            const unsigned char type = entry->d_type;
            if (type == DT_DIR) {
                // Some file systems give DT_UNKNOWN for their entries, so the kind has to be asked
                // of stat, as it is for a link's target.
                folders.emplace_back(child, false);
            } else if (type == DT_LNK || type == DT_UNKNOWN) {
                Linked(child, name, type == DT_LNK, folders);
            } else if (IsPageName(name)) {
                if (type == DT_REG) {
                    walk_.pages.push_back({Join(folder_, child), child});
                } else {
                    Skip(child, "not a regular file");
                }
            }
        }
        std::sort(folders.begin(), folders.end());
        // Pushed only for the descent, so ancestors_ holds just the folders on the way down to the
        // current one; a folder finished earlier is no loop.
        ancestors_.push_back(id);
        for (const auto& [child, link] : folders) {
            Folder(child, link || throughLink);
        }
        ancestors_.pop_back();
    }

    void Skip(const std::string& relative, std::string reason) {
        walk_.skipped.push_back({relative, std::move(reason)});
    }

  private:
    // An entry whose kind readdir did not say, or a symbolic link.
    void Linked(const std::string& child, const std::string& name, bool link,
                std::vector<std::pair<std::string, bool>>& folders) {
        const std::string path = Join(folder_, child);
        struct stat info {};
        // stat follows the link, so a dangling one fails here. It is listed if named as a page or
        // caught in a loop; a dangling notes.txt is passed over silently.
        if (stat(path.c_str(), &info) != 0) {
            if (IsPageName(name) || errno == ELOOP) {
                Skip(child, errno == ELOOP ? kLoop : std::strerror(errno));
            }
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            // Only queued: Folder makes the checks for loops, repeats and links that lead outside.
            folders.emplace_back(child, link);
            return;
        }
        if (!IsPageName(name)) {
            return;
        }
        if (!S_ISREG(info.st_mode)) {
            Skip(child, "not a regular file");
        } else if (link && !Inside(RealPath(path), root_)) {
            Skip(child, kOutside);
        } else if (link && !IsPageName(RealPath(path))) {
            Skip(child, kNoPage);
        } else {
            walk_.pages.push_back({path, child});
        }
    }

    // The folder as the caller wrote it, from which the paths of pages are built; root_ is its
    // resolved form, used only to test what lies inside.
    std::string folder_;
    std::string root_;
    SiteWalk& walk_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<std::pair<dev_t, ino_t>> ancestors_;
};

}  // namespace

// The last dot decides: "INDEX.HTM" is a page, "page.html.bak" is not. A name without a dot must
// return early, since substr would throw on npos.
bool IsPageName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view extension = name.substr(dot);
    return EqualNoCase(extension, ".htm") || EqualNoCase(extension, ".html");
}

IoResult WalkSite(const std::string& folder, SiteWalk& walk) {
    walk = {};
    const std::string root = RealPath(folder);
    // Opened here first so that an unreadable top folder fails the call; inside Folder it would
    // merely be listed as skipped.
    const std::unique_ptr<DIR, DirCloser> probe(opendir(folder.c_str()));
    if (root.empty() || !probe) {
        return IoResult::FromErrno(errno);
    }
    Walker walker(folder, root, walk);
    walker.Folder({}, false);
    std::sort(walk.pages.begin(), walk.pages.end(),
              [](const SitePage& a, const SitePage& b) { return a.relative < b.relative; });
    std::sort(walk.skipped.begin(), walk.skipped.end(),
              [](const SkippedFile& a, const SkippedFile& b) { return a.relative < b.relative; });
    return IoResult::Success();
}

}  // namespace quillfen
