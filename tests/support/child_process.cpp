#include "support/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillfen::testing {
namespace {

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
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)) {
            _exit(3);
        }
        if (unprivileged && geteuid() == 0) {
            _exit(4);
        }
        _exit(SendAll(channel[1], body()) ? 0 : 5);
    }
    close(channel[1]);
    char chunk[4096];
    for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;) {
        output.report.append(chunk, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    if (waitpid(child, &output.status, 0) == child) {
        output.ok = WIFEXITED(output.status) && WEXITSTATUS(output.status) == 0;
    }
    return output;
}

}  // namespace quillfen::testing
