#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace quillfen::testing {

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// What a child process sent back, and whether it ended normally with status 0.
struct ChildOutput {
    bool ok = false;
    int status = 0;
    std::string report;
};

// Built with AddressSanitizer: its allocator ends the process where the
// system's would fail, so limits on memory cannot be tried.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedMemory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedMemory = true;
#else
inline constexpr bool kSanitizedMemory = false;
#endif
#else
inline constexpr bool kSanitizedMemory = false;
#endif

// Limits this process's address space (`ulimit -v`) to `more` bytes beyond
// what it holds now; false when that could not be done. For a child.
bool LimitAddressSpace(long long more);

// Runs `body` in a forked child and returns the text it produced. With
// `unprivileged`, a child running as root first becomes nobody (tests run as
// root in CI, where a permission check would otherwise prove nothing).
ChildOutput RunInChild(const std::function<std::string()>& body, bool unprivileged = false);

// A new folder directly under the system's temporary folder, which every user
// can reach (the test's own temporary home is private to root), given to
// nobody when running as root. Removed with everything in it at the end.
class SharedTempDir {
  public:
    SharedTempDir();
    ~SharedTempDir();
    SharedTempDir(const SharedTempDir&) = delete;
    SharedTempDir& operator=(const SharedTempDir&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace quillfen::testing
