#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "core/file_io.h"

namespace quillfen {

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
};

// Writes `bytes` to the file `path` (bytes, handed to the system as they
// are), so that the file holds either its old content or all of the new,
// also after a crash or a power cut, and reports success only when the new
// content is on the disk.
//
// Normally the bytes go to a new file with a short temporary name in the
// target's folder (so a name of any length the file system allows can be
// saved), which gets the old file's mode, owner and group, is synced,
// renamed over the old file, and the folder synced. When a new file cannot
// keep what the old one has (other hard links, an owner or a group the user
// cannot give away, an access list), the old bytes are first copied to a
// backup beside it, the file is rewritten in place and synced, and the
// backup removed; if that write fails the backup is copied back, and if even
// that fails the backup stays and the reason names it.
//
// Anything but a regular file at the path (a folder, a named pipe, a device)
// is refused, and so is an existing file the user may not write.
[[nodiscard]] IoResult WriteFileAtomic(const std::string& path, std::string_view bytes,
                                       const WriteOptions& options = {});

}  // namespace quillfen
