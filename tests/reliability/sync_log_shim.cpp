// Preloaded into a test child to record, in order, every fsync, fdatasync and
// rename it makes, and every close of a file no name leads to any more (the
// moment a replaced file's blocks are freed), one line each, to the file
// QUILLFEN_SYNC_LOG names:
//   fsync <path of the file or folder>
//   rename <from> <to>
//   close <path the file had> (deleted)
// The calls themselves go through unchanged.

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <typename Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

void Log(const std::string& line) {
    static const int log = [] {
        const char* path = std::getenv("QUILLFEN_SYNC_LOG");
        return path != nullptr ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    }();
    if (log >= 0) {
        const std::string text = line + "\n";
        static const auto write = Next<ssize_t (*)(int, const void*, size_t)>("write");
        write(log, text.data(), text.size());
    }
}

std::string PathOf(int fd) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t got = ::readlink(link.c_str(), path, sizeof path);
    return got > 0 ? std::string(path, static_cast<std::size_t>(got)) : "?";
}

}  // namespace

extern "C" {

int fsync(int fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    Log("fsync " + PathOf(fd));
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = Next<int (*)(int)>("fdatasync");
    Log("fsync " + PathOf(fd));
    return real(fd);
}

int close(int fd) {
    static const auto real = Next<int (*)(int)>("close");
    if (const std::string path = PathOf(fd); path.ends_with(" (deleted)")) {
        Log("close " + path);
    }
    return real(fd);
}

int rename(const char* from, const char* to) {
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    Log(std::string("rename ") + from + " " + to);
    return real(from, to);
}

}  // extern "C"
