/*
 * Makes one stat() of a path into either a snapshot of the file or a verdict against an earlier
 * snapshot. Both public functions go through Look, which sorts the outcome into three cases, and
 * they differ in what they make of the failures. ReadFileIdentity folds them into an empty result,
 * while CompareWithDisk keeps a file that is gone apart from one that could not be looked at.
 */
#include "core/file_identity.h"

#include <sys/stat.h>

#include <cerrno>

namespace quillfen {
namespace {

enum class Looked { Found, Missing, Unknown };

Looked Look(const std::string& path, FileIdentity& identity) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a folder in the path is no folder now, so the file is as gone as with
        // ENOENT. Other errors, such as EACCES, prove nothing about it.
        return errno == ENOENT || errno == ENOTDIR ? Looked::Missing : Looked::Unknown;
    }
    // A folder or anything else put in the page's place is no page.
    if (!S_ISREG(info.st_mode)) {
        return Looked::Missing;
    }
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::int64_t>(info.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return Looked::Found;
}

}  // namespace

std::optional<FileIdentity> ReadFileIdentity(const std::string& path) {
    FileIdentity identity;
    if (path.empty() || Look(path, identity) != Looked::Found) {
        return std::nullopt;
    }
    return identity;
}

DiskChange CompareWithDisk(const FileIdentity& seen, const std::string& path) {
    FileIdentity now;
    switch (Look(path, now)) {
        case Looked::Missing:
            return DiskChange::Gone;
        case Looked::Unknown:
            return DiskChange::Unchanged;
        case Looked::Found:
            break;
    }
    return now == seen ? DiskChange::Unchanged : DiskChange::Changed;
}

}  // namespace quillfen
