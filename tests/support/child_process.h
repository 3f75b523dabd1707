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

// Runs `body` in a forked child and returns the text it produced. With
// `unprivileged`, a child running as root first becomes nobody (tests run as
// root in CI, where a permission check would otherwise prove nothing).
ChildOutput RunInChild(const std::function<std::string()>& body, bool unprivileged = false);

}  // namespace quillfen::testing
