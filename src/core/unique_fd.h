#pragma once

#include <unistd.h>

#include <cerrno>

#include "core/file_io.h"

namespace quillfen {

// A file descriptor that is closed when it goes, unless closed before.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Adopt(other.Release());
        }
        return *this;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void Adopt(int fd) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }
    // Gives the descriptor up without closing it.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now; a failure to close is a failure to write (a network file
    // system may only report there).
    IoResult Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? IoResult::Success() : IoResult::FromErrno(errno);
    }

  private:
    int fd_ = -1;
};

}  // namespace quillfen
