// Preloaded into a test child to make a disk fill up: once the process has
// written QUILLFEN_ENOSPC_AFTER bytes to regular files, a write comes back
// short, and every later one fails with ENOSPC. Pipes and terminals are left
// alone so the child can still report what it saw.

#include <dlfcn.h>
#include <errno.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<long long> room{-2};  // -2: not read yet, -1: no limit

long long Room() {
    long long value = room.load();
    if (value == -2) {
        const char* limit = std::getenv("QUILLFEN_ENOSPC_AFTER");
        value = limit != nullptr ? std::atoll(limit) : -1;
        room.store(value);
    }
    return value;
}

bool IsRegularFile(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// How many of `wanted` bytes may go to `fd`; -1 with errno set when none.
long long Allow(int fd, long long wanted) {
    const long long left = Room();
    if (left < 0 || wanted == 0 || !IsRegularFile(fd)) {
        return wanted;
    }
    if (left == 0) {
        errno = ENOSPC;
        return -1;
    }
    const long long granted = wanted < left ? wanted : left;
    room.fetch_sub(granted);
    return granted;
}

template <typename Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t count) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    const long long allowed = Allow(fd, static_cast<long long>(count));
    return allowed < 0 ? -1 : real(fd, data, static_cast<size_t>(allowed));
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const long long allowed = Allow(fd, static_cast<long long>(count));
    return allowed < 0 ? -1 : real(fd, data, static_cast<size_t>(allowed), offset);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off_t offset) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    const long long allowed = Allow(fd, static_cast<long long>(count));
    return allowed < 0 ? -1 : real(fd, data, static_cast<size_t>(allowed), offset);
}

// A vectored write is cut to its first non-empty buffer, which a caller must
// accept as a short write.
ssize_t writev(int fd, const struct iovec* parts, int count) {
    static const auto real = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    int first = 0;
    while (first < count && parts[first].iov_len == 0) {
        ++first;
    }
    if (first == count || Room() < 0 || !IsRegularFile(fd)) {
        return real(fd, parts, count);
    }
    const long long allowed = Allow(fd, static_cast<long long>(parts[first].iov_len));
    if (allowed < 0) {
        return -1;
    }
    struct iovec part = {parts[first].iov_base, static_cast<size_t>(allowed)};
    return real(fd, &part, 1);
}

}  // extern "C"
