#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quillfen {

// Outcome of a file operation: ok, or the system's reason for the failure.
struct IoResult {
    bool ok = true;
    std::string reason;

    static IoResult Success() { return {}; }
    static IoResult Failure(std::string why) { return {false, std::move(why)}; }
    static IoResult FromErrno(int error);
    explicit operator bool() const { return ok; }
};

inline constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

// Whether a file of `size` bytes may be read where at most `maxBytes` fit;
// the refusal names both figures.
[[nodiscard]] IoResult CheckFileSize(std::uint64_t size, std::uint64_t maxBytes);

// Reads the whole file as bytes, exactly as stored; `path` goes to the
// system as it is. Anything but a regular file (a folder, a named pipe, a
// device) is refused, and so is a file larger than `maxBytes`, both before a
// byte is read.
[[nodiscard]] IoResult ReadFileBytes(const std::string& path, std::string& bytes,
                                     std::uint64_t maxBytes = kNoSizeLimit);

// Reads the file a piece of at most `pieceBytes` at a time, refused as
// ReadFileBytes refuses, before a byte is read. `sized` is told the file's
// size before the first piece; `take` gets each piece, valid during its
// call only, and ends the read early by returning false. A file that grows
// past `maxBytes` as it is read fails there.
[[nodiscard]] IoResult ReadFilePieces(const std::string& path, std::uint64_t maxBytes,
                                      std::size_t pieceBytes,
                                      const std::function<void(std::uint64_t)>& sized,
                                      const std::function<bool(std::string_view)>& take);

// Reads the file up to its first line break (CR or LF), which is not part of
// the line. A line of more than `maxBytes` bytes is not read to its end:
// `line` is then empty, while the result is a success since the file itself
// could be read. Only regular files are read.
[[nodiscard]] IoResult ReadFirstLine(const std::string& path, std::size_t maxBytes,
                                     std::optional<std::string>& line);

// Creates the folder and every folder above it that is missing, each with
// `mode` less the umask. A folder that already exists is fine.
[[nodiscard]] IoResult MakeFolders(const std::string& path, mode_t mode = 0777);

// The folder part of a path: everything before its last slash, "/" for a
// file in the root, "." for a bare name.
std::string FolderOf(const std::string& path);

// The name part of a path: everything after its last slash.
std::string FileNameOf(const std::string& path);

// Makes the folder (and the folders above it) and leaves it one that only
// this user can enter: a folder there already must be a real one of this
// user, and is given mode 0700 if it has another. Checked through the opened
// folder itself, so a symbolic link is never followed.
[[nodiscard]] IoResult MakePrivateFolder(const std::string& folder);

}  // namespace quillfen
