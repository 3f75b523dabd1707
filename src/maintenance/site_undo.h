#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"

namespace quillfen {

// What Undo Site Replace did with the pages of the last run.
struct SiteUndoOutcome {
    // Pages given back their bytes from before the run.
    std::vector<std::string> restored;
    // Pages changed since the run, or open with unsaved changes in a
    // window, or not to be written: left as they are, with the reason.
    std::vector<std::pair<std::string, std::string>> left;
};

// The pages one Replace in Site changed, kept so that Tools > Undo Site
// Replace can give them back: the original bytes of each, and a fingerprint
// of what the run wrote, in a private folder (0700) of the user's state,
// `$XDG_STATE_HOME/quillfen/site-undo/`. Only the last run is kept.
class SiteUndoStore {
  public:
    explicit SiteUndoStore(std::string folder) : folder_(std::move(folder)) {}

    const std::string& Folder() const { return folder_; }

    // Forgets the run kept before and starts a new one.
    [[nodiscard]] IoResult Begin();
    // Keeps the page's bytes before a write of `written`; a page is written
    // only once this succeeded.
    [[nodiscard]] IoResult Keep(const std::string& path, std::string_view original,
                                std::string_view written);

    // Whether a run is kept to be undone.
    bool HasRun() const;

    // Gives back the bytes from before the run to every page that still
    // holds what the run wrote, through the atomic writer; a page changed
    // since, or one that `heldWithChanges` names, is left alone and listed.
    // The run is then forgotten.
    [[nodiscard]] IoResult Undo(const std::function<bool(const std::string&)>& heldWithChanges,
                                SiteUndoOutcome& outcome);

  private:
    std::string ListPath() const { return folder_ + "/pages"; }
    std::string CopyPath(std::size_t index) const {
        return folder_ + '/' + std::to_string(index) + ".orig";
    }

    std::string folder_;
    std::size_t kept_ = 0;
};

}  // namespace quillfen
