// Preloaded into a test child to kill it part-way through writing a file:
// once the process has written QUILLFEN_KILL_AFTER bytes to the file named
// QUILLFEN_KILL_PATH (an absolute path without links), the write that passes
// that point writes only up to it, and the process is killed with SIGKILL,
// as a crash or kill -9 would end it. Other files are left alone.

#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<long long> written{0};

template <typename Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

bool IsTarget(int fd) {
    const char* target = std::getenv("QUILLFEN_KILL_PATH");
    struct stat info {};
    if (target == nullptr || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    return length > 0 && static_cast<std::size_t>(length) == std::strlen(target) &&
           std::memcmp(path, target, static_cast<std::size_t>(length)) == 0;
}

// How many of `count` bytes go to `fd` before the kill; `count` when the
// kill is not due in this write.
size_t Allowed(int fd, size_t count, bool& kill) {
    kill = false;
    if (!IsTarget(fd)) {
        return count;
    }
    const long long limit = std::atoll(std::getenv("QUILLFEN_KILL_AFTER"));
    const long long before = written.fetch_add(static_cast<long long>(count));
    if (before + static_cast<long long>(count) < limit) {
        return count;
    }
    kill = true;
    return static_cast<size_t>(limit > before ? limit - before : 0);
}

void KillIf(bool kill) {
    if (kill) {
        raise(SIGKILL);
    }
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t count) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    bool kill = false;
    const size_t allowed = Allowed(fd, count, kill);
    const ssize_t done = allowed > 0 || !kill ? real(fd, data, allowed) : 0;
    KillIf(kill);
    return done;
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    bool kill = false;
    const size_t allowed = Allowed(fd, count, kill);
    const ssize_t done = allowed > 0 || !kill ? real(fd, data, allowed, offset) : 0;
    KillIf(kill);
    return done;
}

ssize_t pwrite64(int fd, const void* data, size_t count, off_t offset) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    bool kill = false;
    const size_t allowed = Allowed(fd, count, kill);
    const ssize_t done = allowed > 0 || !kill ? real(fd, data, allowed, offset) : 0;
    KillIf(kill);
    return done;
}

}  // extern "C"
