#pragma once

#include <optional>
#include <string>

#include "core/file_identity.h"
#include "core/prompts.h"

namespace quillfen {

// Notices when another program changes, replaces, moves or deletes the page
// file while it is open: the identity seen at the last open or save is
// compared with the disk when the main window becomes active and before
// every save of that file.
class PageWatch {
  public:
    explicit PageWatch(Prompts& prompts) : prompts_(prompts) {}

    // After the page was read from or written to `path`: its identity now.
    void Remember(const std::string& path);
    // The page at `path` as it was seen at some earlier time (none: it was
    // not on disk then).
    void Remember(const std::string& path, std::optional<FileIdentity> seen);
    const std::optional<FileIdentity>& Seen() const { return seen_; }
    const std::string& Path() const { return path_; }

    enum class Activation { Nothing, Reload };
    // The check when the main window becomes active with `currentPath` open:
    // asks whether to reload a page changed on disk (once per change that
    // was ignored), or says once that it was deleted or moved.
    Activation CheckOnActivation(const std::string& currentPath);

    // The check before the page is written to `path`: true to go ahead,
    // false when the page changed on disk and the user chose Cancel.
    [[nodiscard]] bool MayWrite(const std::string& path);
    // Whether MayWrite would ask: the file at `path` is the page's and
    // another program changed it.
    bool ChangedOnDisk(const std::string& path) const;

  private:
    bool Watching(const std::string& path) const { return seen_ && !path.empty() && path == path_; }
    std::string Name() const;

    Prompts& prompts_;
    std::string path_;
    std::optional<FileIdentity> seen_;
    // The version the user chose to ignore on activation.
    std::optional<FileIdentity> ignored_;
    bool goneTold_ = false;
};

}  // namespace quillfen
