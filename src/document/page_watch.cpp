/*
 * Compares the identity stored by Remember with the one the file has now, on activation and before
 * a save. Activation ends in a reload request, a remembered refusal or a single notice that the
 * file is gone. A save looks at the stored identity alone, so a change ignored on activation still
 * brings up the Overwrite question.
 */
#include "document/page_watch.h"

#include <utility>

#include "core/file_io.h"

namespace quillfen {
namespace {

constexpr char kTitle[] = "Quillfen - File Changed";

}  // namespace

void PageWatch::Remember(const std::string& path) {
    Remember(path, ReadFileIdentity(path));
}

void PageWatch::Remember(const std::string& path, std::optional<FileIdentity> seen) {
    path_ = path;
    seen_ = std::move(seen);
    ignored_.reset();
    goneTold_ = false;
}

std::string PageWatch::Name() const {
    return FileNameOf(path_);
}

PageWatch::Activation PageWatch::CheckOnActivation(const std::string& currentPath) {
    if (!Watching(currentPath)) {
        return Activation::Nothing;
    }
    const std::optional<FileIdentity> now = ReadFileIdentity(path_);
    if (!now) {
        if (!goneTold_) {
            goneTold_ = true;
            prompts_.Inform(kTitle, Name() +
                                        " was deleted or moved by another program. Save writes "
                                        "it again.");
        }
        return Activation::Nothing;
    }
    // The file is there, so a later deletion is told again.
    goneTold_ = false;
    // Watching has made sure that seen_ holds a value. An empty ignored_ never equals now, which
    // holds one here.
    if (*now == *seen_ || now == ignored_) {
        return Activation::Nothing;
    }
    if (prompts_.AskChoice(kTitle, Name() + " was changed by another program.",
                           MessageIcon::Warning, "Reload", "Ignore")) {
        return Activation::Reload;
    }
    // seen_ keeps the old identity: only this version is passed over, and a further change asks
    // again.
    ignored_ = now;
    return Activation::Nothing;
}

bool PageWatch::ChangedOnDisk(const std::string& path) const {
    return Watching(path) && CompareWithDisk(*seen_, path) == DiskChange::Changed;
}

bool PageWatch::MayWrite(const std::string& path) {
    if (!ChangedOnDisk(path)) {
        return true;
    }
    return prompts_.AskChoice(kTitle, Name() + " was changed by another program.",
                              MessageIcon::Warning, "Overwrite", "Cancel");
}

}  // namespace quillfen
