/*
 * Runs a test's function in a forked child and brings its text back through a pipe, so that lost
 * privileges or a memory limit end with the child. The parent reads until the pipe closes and only
 * then collects the exit status. The shared folder gives such a child a place it can reach after
 * it has become nobody.
 */
#include "support/child_process.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace quillfen::testing {
namespace {

// write may take only part of the text, so the loop goes on from where it stopped. Empty text
// succeeds without a write.
bool SendAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t sent = write(fd, data, left);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        left -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

ChildOutput RunInChild(const std::function<std::string()>& body, bool unprivileged) {
    ChildOutput output;
    int channel[2];
    if (pipe(channel) != 0) {
        output.report = "pipe failed";
        return output;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        output.report = "fork failed";
        return output;
    }
    if (child == 0) {
        close(channel[0]);
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)) {
            _exit(3);
        }
        if (unprivileged && geteuid() == 0) {
            _exit(4);
        }
        // _exit skips the exit handlers and stream flushing that the child copied from the test
        // process.
        _exit(SendAll(channel[1], body()) ? 0 : 5);
    }
    // While the parent holds this end open, read would never report the end of the text.
    close(channel[1]);
    char chunk[4096];
    // Reading comes before waitpid because a child with more text than the pipe holds blocks until
    // someone reads.
    for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;) {
        output.report.append(chunk, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    if (waitpid(child, &output.status, 0) == child) {
        output.ok = WIFEXITED(output.status) && WEXITSTATUS(output.status) == 0;
    }
    return output;
}

bool LimitAddressSpace(long long more) {
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    long long pages = 0;
    const bool read = statm != nullptr && std::fscanf(statm, "%lld", &pages) == 1;
    if (statm != nullptr) {
        std::fclose(statm);
    }
    rlimit limit{};
    if (!read || getrlimit(RLIMIT_AS, &limit) != 0) {
        return false;
    }
    // Only the soft limit changes. With 1000 pages of 4096 bytes and `more` at 1048576, it becomes
    // 5144576.
    limit.rlim_cur = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + more);
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

SharedTempDir::SharedTempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "quillfen-shared-XXXXXX";
    // mkdtemp fills in the pattern in place and makes the folder for its owner alone, so chmod
    // opens it to others.
    if (mkdtemp(pattern.data()) == nullptr || chmod(pattern.c_str(), 0755) != 0 ||
        (geteuid() == 0 && chown(pattern.c_str(), kNobody, kNoGroup) != 0)) {
        return;
    }
    // Set only after every step has worked, so an empty path tells the destructor to do nothing.
    path_ = pattern;
}

SharedTempDir::~SharedTempDir() {
    if (path_.empty()) {
        return;
    }
    // Tests take permissions away; give them back so everything can go.
    std::error_code error;
    chmod(path_.c_str(), 0755);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error)) {
        // A link is left alone: changing its mode would change what it points at.
        if (!entry.is_symlink()) {
            // A folder gets its permissions back before the iterator moves on into it, so its
            // contents can be reached too.
            chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        }
    }
    std::filesystem::remove_all(path_, error);
}

}  // namespace quillfen::testing
