/*
 * Keeps a short list of paths without repeats by searching it linearly, comparing paths as exact
 * strings.
 */
#include "document/recent_pages.h"

#include <algorithm>

namespace quillfen {

RecentPages::RecentPages(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
            paths_.push_back(path);
        }
    }
    if (paths_.size() > kMost) {
        paths_.resize(kMost);
    }
}

void RecentPages::Use(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // Taking the path out first keeps it single: using B in A, B gives B, A.
    Remove(path);
    paths_.insert(paths_.begin(), path);
    // One insertion adds one entry, so dropping one is enough.
    if (paths_.size() > kMost) {
        paths_.pop_back();
    }
}

void RecentPages::Remove(const std::string& path) {
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

}  // namespace quillfen
