#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/file_io.h"
#include "core/unique_fd.h"

namespace quillfen {

// The bytes a write ends with, where they were not final when it began.
struct FinalBytes {
    std::shared_ptr<const ByteSource> bytes;
    // The bytes before this offset are those the write began with.
    std::uint64_t sameUpTo = 0;
};

struct WriteOptions {
    // Pages and settings (false): a symbolic link is followed and the file
    // it names is written, and a file that a new one could not stand in for
    // is rewritten in place. The preview file (true): whatever has the name,
    // a link or a file with other names, is replaced by a new file and never
    // written through.
    bool replaceName = false;
    // The mode of a file that does not exist yet, less the umask. An existing
    // file keeps its own.
    mode_t newFileMode = 0666;
    // Where an in-place write keeps its backup of the old bytes; empty for
    // beside the file.
    std::string backupFolder = {};
    // Told, once the backup of an in-place write is on the disk and before
    // a byte of the file changes, which file is written and where its backup
    // is; a failure stops the write with the file as it was.
    std::function<IoResult(const std::string& file, const std::string& backup)> beforeInPlace =
        nullptr;
    // When set, the new file stays open in it, under the lock it was written
    // with, for as long as the caller keeps it.
    UniqueFd* keepLocked = nullptr;
    // For a write that begins before its bytes are final: asked, and waited
    // for, once the bytes given are written and before anything is synced
    // (for a write in place, before anything at all). It puts the bytes the
    // file ends with in `final`, leaves it empty when those given are final,
    // or fails, and the write with it; it gives the same answer each time.
    std::function<IoResult(std::optional<FinalBytes>& final)> settle = nullptr;
};

// Writes `bytes` to the file `path` (bytes, handed to the system as they
// are), so that the file holds either its old content or all of the new,
// also after a crash or a power cut, and reports success only when the new
// content is on the disk.
//
// Normally the bytes go to a new file with a short temporary name in the
// target's folder (so a name of any length the file system allows can be
// saved), which gets the old file's mode, owner, group and user extended
// attributes, is synced, renamed over the old file, and the folder synced.
// When a new file cannot keep what the old one has (other hard links, an
// owner or a group the user cannot give away, an access list, an attribute
// that cannot be copied), or cannot be made beside it or put in its place (a
// read-only folder, a file mounted over another), the old bytes are first
// copied to a backup (beside it, or in the backup folder), the file is
// rewritten in place and synced, and the backup removed; if that write fails
// the backup is copied back, and if even that fails the backup stays and the
// reason names it.
//
// Every temporary file and backup is locked (flock) while a write uses it,
// so that RemoveLeftTemporaries never takes one a running write holds.
//
// Anything but a regular file at the path (a folder, a named pipe, a device)
// is refused, and so is an existing file the user may not write.
[[nodiscard]] IoResult WriteFileAtomic(const std::string& path, std::string_view bytes,
                                       const WriteOptions& options = {});
// The same with the bytes a piece at a time, as a snapshot of the page gives
// them on the thread that writes it.
[[nodiscard]] IoResult WriteFileAtomic(const std::string& path, const ByteSource& bytes,
                                       const WriteOptions& options = {});

// Removes, from `folder`, the temporary files and backups that writes of
// runs that ended left there: files of this user with the writer's names
// whose lock can be taken, but for the paths in `keep`.
void RemoveLeftTemporaries(const std::string& folder, const std::vector<std::string>& keep = {});

}  // namespace quillfen
