/*
 * Reads regular files and makes folders through POSIX calls, with each failure handed back as an
 * IoResult. The readers open through OpenRegular, which looks at the opened descriptor, so the
 * file that was checked is the file that is read. ReadFilePieces and ReadFileBytes also refuse by
 * size through OpenWithin, and count again as the bytes arrive because a file can grow meanwhile.
 * ReadFirstLine has no limit on the file, only on the line.
 */
#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/unique_fd.h"

namespace quillfen {
namespace {

// Opens a regular file for reading. Non-blocking, so that a named pipe does
// not keep the program waiting for a writer before it can be refused.
IoResult OpenRegular(const std::string& path, UniqueFd& fd, struct stat& info) {
    fd.Adopt(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd) {
        return IoResult::FromErrno(errno);
    }
    // Asked of the descriptor and not of the path, which could name another file by now.
    if (::fstat(fd.get(), &info) != 0) {
        return IoResult::FromErrno(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return IoResult::Failure("Not a regular file");
    }
    return IoResult::Success();
}

// read() that is not cut short by a signal.
ssize_t ReadSome(int fd, char* into, std::size_t wanted) {
    ssize_t got;
    do {
        got = ::read(fd, into, wanted);
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

IoResult IoResult::FromErrno(int error) {
    return Failure(std::strerror(error));
}

IoResult CheckFileSize(std::uint64_t size, std::uint64_t maxBytes) {
    if (size <= maxBytes) {
        return IoResult::Success();
    }
    return IoResult::Failure("The file holds " + std::to_string(size) +
                             " bytes; the editor can hold at most " + std::to_string(maxBytes) +
                             " bytes");
}

namespace {

// OpenRegular, refusing a file larger than maxBytes before a byte is read.
IoResult OpenWithin(const std::string& path, std::uint64_t maxBytes, UniqueFd& fd,
                    struct stat& info) {
    if (IoResult opened = OpenRegular(path, fd, info); !opened) {
        return opened;
    }
    // A reported size of 0 passes every limit, and some kernel files report it whatever they hold,
    // so the callers also count the bytes they get.
    return CheckFileSize(static_cast<std::uint64_t>(info.st_size), maxBytes);
}

}  // namespace

IoResult ReadFilePieces(const std::string& path, std::uint64_t maxBytes, std::size_t pieceBytes,
                        const std::function<void(std::uint64_t)>& sized,
                        const std::function<bool(std::string_view)>& take) {
    UniqueFd fd;
    struct stat info {};
    if (IoResult opened = OpenWithin(path, maxBytes, fd, info); !opened) {
        return opened;
    }
    sized(static_cast<std::uint64_t>(info.st_size));
    // `pieceBytes` must be above 0: a read of no bytes returns 0, which the loop takes for the end
    // of the file.
    std::string piece(pieceBytes, '\0');
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = ReadSome(fd.get(), piece.data(), piece.size());
        if (got < 0) {
            return IoResult::FromErrno(errno);
        }
        if (got == 0) {
            return IoResult::Success();
        }
        total += static_cast<std::uint64_t>(got);
        // Counted before the piece is handed on, so `take` gets no byte past the limit. With a
        // limit of 10 and reads of 4 bytes, the third makes 12 and fails, after `take` has had 8.
        if (IoResult fits = CheckFileSize(total, maxBytes); !fits) {
            return fits;
        }
        if (!take(std::string_view(piece.data(), static_cast<std::size_t>(got)))) {
            // An early stop is a success too; a caller that needs to tell it from the end of the
            // file must note it in `take`.
            return IoResult::Success();
        }
    }
}

IoResult ReadFileBytes(const std::string& path, std::string& bytes, std::uint64_t maxBytes) {
    UniqueFd fd;
    struct stat info {};
    if (IoResult opened = OpenWithin(path, maxBytes, fd, info); !opened) {
        return opened;
    }
    // Straight into the string, in one read when the size is known; one byte
    // more is asked for so that a file that grew is read to its end too, and
    // a file of no known size (the kernel's own files) in growing steps.
    std::string content;
    const auto expected = static_cast<std::size_t>(info.st_size);
    // A file of 100 bytes gets room for 101: the first read can fill 100, and the second asks for
    // the one byte left and gets 0, the end, without the buffer growing. A size of 0 starts with
    // 64 KiB.
    content.resize(expected > 0 ? expected + 1 : std::size_t{1} << 16);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            // Checked before the buffer doubles, so a file that keeps giving bytes cannot make it
            // grow without end under a limit.
            if (filled > maxBytes) {
                return CheckFileSize(filled, maxBytes);
            }
            content.resize(2 * content.size());
        }
        const ssize_t got = ReadSome(fd.get(), content.data() + filled, content.size() - filled);
        if (got < 0) {
            return IoResult::FromErrno(errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    // The buffer may have had room beyond the limit: 5000 bytes of a file with no known size fit
    // in the first 64 KiB and never meet the check in the loop.
    if (IoResult fits = CheckFileSize(filled, maxBytes); !fits) {
        return fits;
    }
    content.resize(filled);
    // The caller's string is touched only here, so a failed read leaves it as it was.
    bytes = std::move(content);
    return IoResult::Success();
}

IoResult ReadFirstLine(const std::string& path, std::size_t maxBytes,
                       std::optional<std::string>& line) {
    UniqueFd fd;
    struct stat info {};
    if (IoResult opened = OpenRegular(path, fd, info); !opened) {
        return opened;
    }
    constexpr std::size_t kStep = 64 * 1024;
    std::string read;
    for (;;) {
        const std::size_t start = read.size();
        read.resize(start + kStep);
        const ssize_t got = ReadSome(fd.get(), read.data() + start, kStep);
        if (got < 0) {
            return IoResult::FromErrno(errno);
        }
        read.resize(start + static_cast<std::size_t>(got));
        // Only the new bytes are searched, as the earlier ones held no break. CR and LF are looked
        // for singly, so a CR LF split between two reads still ends the line at its CR.
        const std::size_t end = read.find_first_of("\r\n", start);
        if (end != std::string::npos) {
            read.resize(end);
            break;
        }
        // The file ended without a break, so all of it is the line. An empty file gives an empty
        // string, not an empty `line`.
        if (got == 0) {
            break;
        }
        if (read.size() > maxBytes) {
            line.reset();
            return IoResult::Success();
        }
    }
    // A break can be found past the limit within one step: with `maxBytes` 100 and the break at
    // byte 5000, the loop ends normally and the line is refused here.
    if (read.size() > maxBytes) {
        line.reset();
    } else {
        line = std::move(read);
    }
    return IoResult::Success();
}

IoResult MakeFolders(const std::string& path, mode_t mode) {
    // Each folder from the top down; one that exists already (as a folder, or
    // as a link to one) is passed by.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        // The search starts at 1 to pass the root's slash: "/a/b/c" gives "/a", "/a/b" and, with
        // no slash left, the whole path.
        const std::string folder = path.substr(0, slash);
        if (!folder.empty() && ::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
            return IoResult::FromErrno(errno);
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // EEXIST also comes when a plain file has the name, so the end of the path is checked to be a
    // folder. stat() follows links, which lets a link to a folder pass.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return IoResult::FromErrno(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return IoResult::FromErrno(ENOTDIR);
    }
    return IoResult::Success();
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For "/page.html" the part before the slash is empty, hence "/"; "/a/page.html" gives "/a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

IoResult MakePrivateFolder(const std::string& folder) {
    constexpr mode_t kPrivate = 0700;
    if (IoResult parents = MakeFolders(FolderOf(folder)); !parents) {
        return parents;
    }
    if (::mkdir(folder.c_str(), kPrivate) != 0 && errno != EEXIST) {
        return IoResult::FromErrno(errno);
    }
    // O_NOFOLLOW refuses a link in the last part of the path only. The owner and mode are then
    // read and set through this descriptor, so they concern one and the same folder even if the
    // path is changed in between.
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        // Kept at once, since the lstat() below may overwrite errno.
        const int error = errno;
        struct stat link {};
        if (::lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return IoResult::Failure("The folder " + folder + " is a symbolic link.");
        }
        if (error == ENOTDIR) {
            return IoResult::Failure(folder + " is not a folder.");
        }
        return IoResult::FromErrno(error);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return IoResult::FromErrno(errno);
    }
    // Comes before the mode is changed, because a privileged process could otherwise change
    // another user's folder.
    if (info.st_uid != ::geteuid()) {
        return IoResult::Failure("The folder " + folder + " belongs to another user.");
    }
    // The mask takes in the set-id and sticky bits, so 02700 is also brought to 0700.
    if ((info.st_mode & 07777) != kPrivate && ::fchmod(fd.get(), kPrivate) != 0) {
        return IoResult::FromErrno(errno);
    }
    return IoResult::Success();
}

}  // namespace quillfen
