#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/file_identity.h"
#include "core/file_io.h"
#include "core/page_format.h"
#include "core/unique_fd.h"

namespace quillfen {

// One run of the program, as recovery files name it: the boot of the system
// it ran in, its process id and the time that process started (the kernel's
// clock ticks since boot), so that a process id used again by a later
// program, or after a restart, is not taken for the same run.
struct InstanceId {
    std::string boot;
    std::int64_t pid = 0;
    std::uint64_t started = 0;

    // "<boot>-<pid>-<started>"
    std::string Name() const;
    // The run a recovery file's name belongs to.
    static std::optional<InstanceId> FromFileName(std::string_view name);
    // This process.
    static InstanceId Current();
    friend bool operator==(const InstanceId&, const InstanceId&) = default;
};

// What a recovery file says about the text it holds.
struct RecoveryRecord {
    // The page's path; empty for an unnamed page.
    std::string page;
    // When the text was kept, in seconds since the epoch.
    std::int64_t keptAt = 0;
    // The page file as it was last opened or saved, if it was.
    std::optional<FileIdentity> disk;
    // The page's encoding and line end, the text being the editor's text as
    // the user typed it; none when the text is the page's bytes (so the
    // first version of the format kept it), read back as a page is read.
    std::optional<PageFormat> format = std::nullopt;
    // Not empty while a save rewrites the page file in place: the backup of
    // the page as it was before that save. The text is the text being saved.
    std::string saveBackup = {};
    friend bool operator==(const RecoveryRecord&, const RecoveryRecord&) = default;
};

// The bytes of a recovery file, and back. Decoding refuses anything that is
// not one complete file of this format or of its first version.
std::string EncodeRecovery(const RecoveryRecord& record, std::string_view text);
[[nodiscard]] bool DecodeRecovery(std::string_view bytes, RecoveryRecord& record,
                                  std::string& text);

// What the front of a recovery file says, the text itself not read: where
// the text starts and how long it is. False for anything that cannot be the
// start of a recovery file.
struct RecoveryHeader {
    RecoveryRecord record;
    std::uint64_t textAt = 0;
    std::uint64_t textLength = 0;
};
[[nodiscard]] bool DecodeRecoveryHeader(std::string_view front, RecoveryHeader& header);

// A recovery file whose lock could be taken: the run that wrote it ended.
// Its text is read only when asked for; the lock is held for as long as the
// object lives, so no other run takes the file meanwhile.
struct LeftBehind {
    std::string file;
    RecoveryRecord record;
    std::uint64_t textAt = 0;
    std::uint64_t textLength = 0;
    UniqueFd lock;
};

// A recovery file that could not be read, and the name it was moved to.
struct DamagedRecovery {
    std::string file;
    std::string keptAs;
};

// The recovery files of one folder (mode 0700): one file for this run's
// unsaved text, replaced atomically each time and readable by its owner only,
// and the files other runs left behind. This run holds a lock on each of its
// own files for as long as it keeps them, whatever process namespace the
// next run is in: only a file whose lock can be taken is left behind.
// Without a folder (none is known) nothing is kept and every write says why.
class RecoveryStore {
  public:
    RecoveryStore(std::string folder, InstanceId self);

    const std::string& Folder() const { return folder_; }
    // This run's own file.
    const std::string& OwnFile() const { return ownFile_; }

    // Writes the text as this run's recovery file, the file EncodeRecovery
    // makes. With a source, it may run on another thread while the store is
    // otherwise left alone.
    [[nodiscard]] IoResult Keep(const RecoveryRecord& record, std::string_view text);
    [[nodiscard]] IoResult Keep(const RecoveryRecord& record, const ByteSource& text);
    // Writes the text to a further file of this run, which this run never
    // removes: the next start offers it.
    [[nodiscard]] IoResult KeepAside(const RecoveryRecord& record, std::string_view text);
    // Removes this run's own file.
    void Discard();

    struct Scan {
        std::vector<LeftBehind> found;
        std::vector<DamagedRecovery> damaged;
    };
    // The recovery files of runs that ended, oldest first, each read as far
    // as its header and locked. Files that cannot be read are renamed aside
    // (".damaged" added) and listed as damaged; they are never offered
    // again. The temporary files and backups that ended runs left in the
    // folder go, but for the backups the files found name.
    Scan FindLeftBehind();

    // The text of a file left behind.
    [[nodiscard]] IoResult ReadText(const LeftBehind& file, std::string& text) const;
    // Whether the text of a file left behind is `text`, read a piece at a
    // time.
    [[nodiscard]] bool TextIs(const LeftBehind& file, std::string_view text) const;

    // Takes a file left behind as this run's own. False when it is gone.
    [[nodiscard]] bool Claim(LeftBehind& file);
    // Removes a file left behind, and the backup it names.
    void Remove(const LeftBehind& file);
    // Removes the backup a record names, should it be one of this folder.
    void RemoveBackup(const RecoveryRecord& record);

  private:
    [[nodiscard]] IoResult WriteFile(const std::string& path, const ByteSource& bytes,
                                     UniqueFd& lock) const;

    std::string folder_;
    InstanceId self_;
    std::string ownFile_;
    // Held while the file is this run's.
    UniqueFd ownLock_;
    std::vector<UniqueFd> asideLocks_;
    int asideCount_ = 0;
};

}  // namespace quillfen
