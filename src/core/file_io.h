#pragma once

#include <string>
#include <string_view>

namespace quillfen {

// Outcome of a file operation: ok, or the system's reason for the failure.
struct IoResult {
    bool ok = true;
    std::string reason;

    static IoResult Success() { return {}; }
    static IoResult Failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// Reads the whole file as bytes, exactly as stored. Anything but a regular
// file (a folder, a named pipe, a device) is refused.
[[nodiscard]] IoResult ReadFileBytes(const std::string& path, std::string& bytes);

// Writes the bytes to the file atomically: the old file stays whole unless the
// new content has been written completely, and its permissions are kept. A
// path that names anything but a regular file is refused.
[[nodiscard]] IoResult WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace quillfen
