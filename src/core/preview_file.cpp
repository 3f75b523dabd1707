#include "core/preview_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/atomic_writer.h"

namespace quillfen {
namespace {

constexpr char kFolder[] = "/preview";
constexpr char kFileName[] = "/temp1.html";
constexpr mode_t kPrivate = 0700;

IoResult SystemFailure(int error) {
    return IoResult::Failure(std::strerror(error));
}

// Makes `folder` a directory that only this user can enter, or says why not.
IoResult MakePrivateFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), kPrivate) != 0 && errno != EEXIST) {
        return SystemFailure(errno);
    }
    // Checked through the opened folder itself, so what is checked is what
    // gets its mode set; a symbolic link is not followed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (::lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return IoResult::Failure("The folder " + folder + " is a symbolic link.");
        }
        if (error == ENOTDIR) {
            return IoResult::Failure(folder + " is not a folder.");
        }
        return SystemFailure(error);
    }
    struct stat info {};
    IoResult result = IoResult::Success();
    if (::fstat(fd, &info) != 0) {
        result = SystemFailure(errno);
    } else if (info.st_uid != ::geteuid()) {
        result = IoResult::Failure("The folder " + folder + " belongs to another user.");
    } else if ((info.st_mode & 07777) != kPrivate && ::fchmod(fd, kPrivate) != 0) {
        result = SystemFailure(errno);
    }
    ::close(fd);
    return result;
}

}  // namespace

IoResult WritePreviewFile(std::string_view text, const std::string& cacheRoot,
                          std::string& writtenPath) {
    const std::string folder = cacheRoot + kFolder;
    writtenPath = folder + kFileName;
    // The cache location itself may not exist yet.
    if (IoResult made = MakeFolders(cacheRoot); !made) {
        return made;
    }
    if (IoResult made = MakePrivateFolder(folder); !made) {
        return made;
    }
    std::string content;
    content.reserve(text.size() + 2);
    content.append(text);
    content.append("\r\n");
    // A link or another name planted at the preview file's place is replaced,
    // never written through.
    return WriteFileAtomic(writtenPath, content, {.replaceName = true, .newFileMode = 0600});
}

}  // namespace quillfen
