#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillfen {

// What tells one version of a file from another without reading it: the
// device and inode it lives in, its size and its modification time to the
// nanosecond. A save by another program changes at least one of them, also
// within the same second and at the same size.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file the path names, through symbolic links; empty
// when there is no such file, or what is there is not a regular file (a
// folder put in the page's place).
std::optional<FileIdentity> ReadFileIdentity(const std::string& path);

enum class DiskChange { Unchanged, Changed, Gone };

// How the file at `path` compares with the version last seen. A file that
// cannot be looked at for another reason (a folder turned unreadable) counts
// as unchanged: nothing can be said about it, and a save reports its own
// failure.
DiskChange CompareWithDisk(const FileIdentity& seen, const std::string& path);

}  // namespace quillfen
