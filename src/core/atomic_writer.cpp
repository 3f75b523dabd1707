#include "core/atomic_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string_view>
#include <vector>

namespace quillfen {
namespace {

// How many symbolic links in a row are followed before giving up, as the
// kernel does.
constexpr int kMaxLinks = 40;
constexpr std::size_t kCopyStep = 1 << 20;
// How much is written before the disk is asked to start on it.
constexpr std::size_t kWriteStep = 1 << 20;

IoResult Errno() {
    return IoResult::FromErrno(errno);
}

// What stands at the path to be written.
struct Target {
    std::string path;  // the file that is written: the path, or what its links lead to
    bool exists = false;
    struct stat info {};
};

IoResult ReadLink(const std::string& path, std::string& link) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t got = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (got < 0) {
            return Errno();
        }
        if (static_cast<std::size_t>(got) < buffer.size()) {
            link.assign(buffer.data(), static_cast<std::size_t>(got));
            return IoResult::Success();
        }
        buffer.resize(2 * buffer.size());
    }
}

IoResult FindTarget(const std::string& path, bool followLinks, Target& target) {
    target.path = path;
    for (int hops = 0;; ++hops) {
        if (::lstat(target.path.c_str(), &target.info) != 0) {
            if (errno == ENOENT) {
                target.exists = false;
                return IoResult::Success();
            }
            return Errno();
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.exists = true;
            break;
        }
        if (!followLinks) {
            // The link itself is replaced, as a new file would be.
            target.exists = false;
            return IoResult::Success();
        }
        if (hops == kMaxLinks) {
            return IoResult::FromErrno(ELOOP);
        }
        std::string link;
        if (IoResult read = ReadLink(target.path, link); !read) {
            return read;
        }
        target.path = link.starts_with('/') ? link : FolderOf(target.path) + "/" + link;
    }
    if (!S_ISREG(target.info.st_mode)) {
        return IoResult::Failure("Not a regular file");
    }
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno == EACCES ? IoResult::Failure("The file is not writable") : Errno();
    }
    return IoResult::Success();
}

// Whether the file carries an access list, which a new file would not get.
bool HasAccessList(const std::string& path) {
    return ::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
}

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kPrefix = ".quillfen-";
constexpr std::size_t kRandomLetters = 6;

// Whether `name` is one CreateUnique makes.
bool IsWriterName(std::string_view name) {
    if (!name.starts_with(kPrefix) || name.size() != kPrefix.size() + kRandomLetters) {
        return false;
    }
    name.remove_prefix(kPrefix.size());
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::string_view(kLetters).find(c) != std::string_view::npos;
    });
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the file's lock, waiting for a cleanup that holds it; false when
// the name no longer leads to the file then (the cleanup removed it). A file
// system without locks leaves the file unlocked, and a cleanup then never
// takes it.
bool LockedUnderItsName(int fd, const std::string& path) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return true;
        }
    }
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           SameFile(opened, named);
}

// A new file with a short name of its own in `folder`, locked; 0 or the
// system's error.
int CreateUnique(const std::string& folder, mode_t mode, UniqueFd& fd, std::string& path) {
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/" + std::string(kPrefix);
        for (std::size_t i = 0; i < kRandomLetters; ++i) {
            path += kLetters[pick(random)];
        }
        const int raw =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (raw >= 0) {
            fd.Adopt(raw);
            if (LockedUnderItsName(fd.get(), path)) {
                return 0;
            }
            fd.Adopt(-1);
            continue;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

// Copies the user extended attributes of the file at `from` to `to`; false
// when one of them cannot be copied.
bool CopyUserAttributes(const std::string& from, int to) {
    const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size < 0) {
        return errno == ENOTSUP;
    }
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t listed = ::listxattr(from.c_str(), names.data(), names.size());
    if (listed < 0) {
        return false;
    }
    for (std::size_t at = 0; at < static_cast<std::size_t>(listed);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        if (!name.starts_with("user.")) {
            continue;
        }
        const ssize_t length = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
        std::vector<char> value(static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
        if (length < 0 ||
            ::getxattr(from.c_str(), name.c_str(), value.data(), value.size()) != length ||
            ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Writes all of `bytes` at `offset`, through short writes and signals, at
// most kWriteStep at a time. Each step written is handed to the disk at
// once, so that the disk writes it while the rest comes and the sync that
// follows has less left to wait for. Handing it over neither waits for the
// disk nor reports its errors: the sync does both, for every byte.
IoResult WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    off_t handedOver = offset;
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, data, std::min(left, kWriteStep), offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Errno();
        }
        if (written == 0) {
            return IoResult::FromErrno(ENOSPC);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
        offset += written;
        if (left == 0 || offset - handedOver >= static_cast<off_t>(kWriteStep)) {
            static_cast<void>(
                ::sync_file_range(fd, handedOver, offset - handedOver, SYNC_FILE_RANGE_WRITE));
            handedOver = offset;
        }
    }
    return IoResult::Success();
}

// Writes the source's bytes from offset `from` on, at the same offset of
// the file.
IoResult WriteSource(int fd, const ByteSource& bytes, std::uint64_t from = 0) {
    auto at = static_cast<off_t>(from);
    return bytes.PiecesFrom(from, [fd, &at](std::string_view piece) {
        IoResult written = WriteAllAt(fd, piece, at);
        at += static_cast<off_t>(piece.size());
        return written;
    });
}

// Copies the first `size` bytes of `from` to the start of `to`.
IoResult CopyBytes(int from, int to, off_t size) {
    std::string chunk(kCopyStep, '\0');
    for (off_t at = 0; at < size;) {
        const ssize_t got = ::pread(from, chunk.data(), chunk.size(), at);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Errno();
        }
        if (got == 0) {
            break;
        }
        if (IoResult written =
                WriteAllAt(to, std::string_view(chunk.data(), static_cast<std::size_t>(got)), at);
            !written) {
            return written;
        }
        at += got;
    }
    return IoResult::Success();
}

IoResult Sync(int fd) {
    return ::fsync(fd) == 0 ? IoResult::Success() : Errno();
}

// Makes the folder's list of names durable, so that a rename or a removal in
// it survives a power cut. A file system that cannot sync a folder says so
// with EINVAL; there is nothing more to do then.
IoResult SyncFolder(const std::string& folder) {
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        return Errno();
    }
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        return Errno();
    }
    return IoResult::Success();
}

// A file that holds `written` bytes holds the final ones afterwards, where
// they differ.
IoResult WriteFinal(int fd, std::uint64_t written, const std::optional<FinalBytes>& final) {
    if (!final) {
        return IoResult::Success();
    }
    if (IoResult rest = WriteSource(fd, *final->bytes, final->sameUpTo); !rest) {
        return rest;
    }
    const std::uint64_t size = final->bytes->Size();
    if (size < written && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        return Errno();
    }
    return IoResult::Success();
}

// The in-place write: a backup of the old bytes, then the new bytes over
// the old ones.
IoResult WriteInPlace(const Target& target, const ByteSource& given, const WriteOptions& options) {
    // Nothing is written before the bytes are final.
    std::optional<FinalBytes> final;
    if (options.settle) {
        if (IoResult settled = options.settle(final); !settled) {
            return settled;
        }
    }
    const ByteSource& bytes = final ? *final->bytes : given;
    const std::string backupFolder =
        options.backupFolder.empty() ? FolderOf(target.path) : options.backupFolder;
    if (!options.backupFolder.empty()) {
        if (IoResult made = MakePrivateFolder(backupFolder); !made) {
            return made;
        }
    }
    const UniqueFd file(::open(target.path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!file) {
        return Errno();
    }
    UniqueFd backup;
    std::string backupPath;
    if (const int error = CreateUnique(backupFolder, 0600, backup, backupPath); error != 0) {
        return IoResult::FromErrno(error);
    }
    const off_t oldSize = target.info.st_size;
    IoResult kept = CopyBytes(file.get(), backup.get(), oldSize);
    if (kept) {
        kept = Sync(backup.get());
    }
    if (kept) {
        kept = SyncFolder(backupFolder);
    }
    if (kept && options.beforeInPlace) {
        kept = options.beforeInPlace(target.path, backupPath);
    }
    if (!kept) {
        ::unlink(backupPath.c_str());
        return kept;
    }

    IoResult written = WriteSource(file.get(), bytes);
    if (written && ::ftruncate(file.get(), static_cast<off_t>(bytes.Size())) != 0) {
        written = Errno();
    }
    if (written) {
        written = Sync(file.get());
    }
    if (!written) {
        const UniqueFd reader(::open(backupPath.c_str(), O_RDONLY | O_CLOEXEC));
        IoResult restored = reader ? CopyBytes(reader.get(), file.get(), oldSize) : Errno();
        if (restored && ::ftruncate(file.get(), oldSize) != 0) {
            restored = Errno();
        }
        if (restored) {
            restored = Sync(file.get());
        }
        if (restored) {
            ::unlink(backupPath.c_str());
        } else {
            written.reason += "; the old content is kept in " + backupPath;
        }
        return written;
    }
    ::unlink(backupPath.c_str());
    return SyncFolder(backupFolder);
}

// A new file cannot be made beside the old one, or put in its place, though
// the old one itself may be written.
bool NoNewFileThere(int error) {
    return error == EACCES || error == EPERM || error == EBUSY;
}

}  // namespace

IoResult WriteFileAtomic(const std::string& path, std::string_view bytes,
                         const WriteOptions& options) {
    return WriteFileAtomic(path, ViewSource(bytes), options);
}

IoResult WriteFileAtomic(const std::string& path, const ByteSource& bytes,
                         const WriteOptions& options) {
    Target target;
    if (IoResult found = FindTarget(path, !options.replaceName, target); !found) {
        return found;
    }
    const bool keepsOthers = target.exists && !options.replaceName;
    if (keepsOthers && (target.info.st_nlink > 1 || HasAccessList(target.path))) {
        return WriteInPlace(target, bytes, options);
    }

    const std::string folder = FolderOf(target.path);
    UniqueFd fd;
    std::string temporary;
    if (const int error =
            CreateUnique(folder, target.exists ? 0600 : options.newFileMode, fd, temporary);
        error != 0) {
        return keepsOthers && NoNewFileThere(error) ? WriteInPlace(target, bytes, options)
                                                    : IoResult::FromErrno(error);
    }
    IoResult result = IoResult::Success();
    if (target.exists) {
        // Owner and group first: a change of owner drops the set-id bits,
        // which the mode then gives back.
        struct stat created {};
        if (::fstat(fd.get(), &created) != 0) {
            result = Errno();
        } else if (((created.st_uid != target.info.st_uid ||
                     created.st_gid != target.info.st_gid) &&
                    ::fchown(fd.get(), target.info.st_uid, target.info.st_gid) != 0) ||
                   !CopyUserAttributes(target.path, fd.get())) {
            if (keepsOthers) {
                ::unlink(temporary.c_str());
                return WriteInPlace(target, bytes, options);
            }
        }
        if (result && ::fchmod(fd.get(), target.info.st_mode & 07777) != 0) {
            result = Errno();
        }
    }
    if (result) {
        result = WriteSource(fd.get(), bytes);
    }
    if (result && options.settle) {
        std::optional<FinalBytes> final;
        result = options.settle(final);
        if (result) {
            result = WriteFinal(fd.get(), bytes.Size(), final);
        }
    }
    if (result) {
        result = Sync(fd.get());
    }
    if (options.keepLocked == nullptr) {
        if (IoResult closed = fd.Close(); result && !closed) {
            result = closed;
        }
    }
    // The old file stays open across the rename, which then only puts the
    // new file in its place: the old one's blocks are freed when this lets
    // it go, after the folder is synced, as the function returns. Where it
    // cannot be opened the rename frees them itself.
    UniqueFd old;
    if (result && target.exists) {
        old.Adopt(::open(target.path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    }
    if (result && ::rename(temporary.c_str(), target.path.c_str()) != 0) {
        const int error = errno;
        if (keepsOthers && NoNewFileThere(error)) {
            ::unlink(temporary.c_str());
            return WriteInPlace(target, bytes, options);
        }
        result = IoResult::FromErrno(error);
    }
    if (!result) {
        ::unlink(temporary.c_str());
        return result;
    }
    result = SyncFolder(folder);
    if (result && options.keepLocked != nullptr) {
        *options.keepLocked = std::move(fd);
    }
    return result;
}

void RemoveLeftTemporaries(const std::string& folder, const std::vector<std::string>& keep) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsWriterName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        if (std::find(keep.begin(), keep.end(), path) != keep.end()) {
            continue;
        }
        const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        struct stat named {};
        // A running write holds its lock; a name that changed hands since
        // it was opened is left alone.
        if (fd && ::fstat(fd.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
            opened.st_uid == ::geteuid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named)) {
            ::unlink(path.c_str());
        }
    }
}

}  // namespace quillfen
