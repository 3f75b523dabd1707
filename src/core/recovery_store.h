#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_identity.h"
#include "core/file_io.h"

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

// Whether that run is still going.
bool InstanceRunning(const InstanceId& instance);

// What a recovery file says about the text it holds.
struct RecoveryRecord {
    // The page's path; empty for an unnamed page.
    std::string page;
    // When the text was kept, in seconds since the epoch.
    std::int64_t keptAt = 0;
    // The page file as it was last opened or saved, if it was.
    std::optional<FileIdentity> disk;
};

// The bytes of a recovery file, and back. Decoding refuses anything that is
// not one complete file of this format.
std::string EncodeRecovery(const RecoveryRecord& record, std::string_view text);
[[nodiscard]] bool DecodeRecovery(std::string_view bytes, RecoveryRecord& record,
                                  std::string& text);

// A recovery file left by a run that is no longer going.
struct LeftBehind {
    std::string file;
    RecoveryRecord record;
    std::string text;
};

// A recovery file that could not be read, and the name it was moved to.
struct DamagedRecovery {
    std::string file;
    std::string keptAs;
};

// The recovery files of one folder (mode 0700): one file for this run's
// unsaved text, replaced atomically each time and readable by its owner only,
// and the files other runs left behind. Without a folder (none is known)
// nothing is kept and every write says why.
class RecoveryStore {
  public:
    RecoveryStore(std::string folder, InstanceId self);

    const std::string& Folder() const { return folder_; }
    // This run's own file.
    const std::string& OwnFile() const { return ownFile_; }

    // Writes the text as this run's recovery file.
    [[nodiscard]] IoResult Keep(const RecoveryRecord& record, std::string_view text);
    // Writes the bytes of a recovery file, as EncodeRecovery makes them, as
    // this run's recovery file. Changes nothing in the store, so it may run
    // on another thread while the store is otherwise left alone.
    [[nodiscard]] IoResult KeepEncoded(const std::string& bytes) const;
    // Writes the text to a further file of this run, which this run never
    // removes: the next start offers it.
    [[nodiscard]] IoResult KeepAside(const RecoveryRecord& record, std::string_view text);
    // Removes this run's own file.
    void Discard();

    struct Scan {
        std::vector<LeftBehind> found;
        std::vector<DamagedRecovery> damaged;
    };
    // The recovery files of runs for which `running` is false, oldest first.
    // Files that cannot be read are renamed aside (".damaged" added) and
    // listed as damaged; they are never offered again.
    Scan FindLeftBehind(const std::function<bool(const InstanceId&)>& running) const;

    // Takes a file left behind as this run's own, so that no other run
    // starting at the same time offers it too. False when it is gone.
    [[nodiscard]] bool Claim(const LeftBehind& file);
    // Removes a file left behind.
    void Remove(const LeftBehind& file);

  private:
    [[nodiscard]] IoResult WriteFile(const std::string& path, const std::string& bytes) const;

    std::string folder_;
    InstanceId self_;
    std::string ownFile_;
    int asideCount_ = 0;
};

}  // namespace quillfen
