#include "shell/new_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace quillfen {

IoResult StartNewWindow(const std::string& program, const std::string& page) {
    // A shell that starts the program in the background and ends at once, so
    // that the new run is nobody's child here; the names are its arguments,
    // never part of its command.
    std::string shell = "/bin/sh";
    std::string dashC = "-c";
    std::string command = page.empty() ? "exec \"$0\" --new-window </dev/null &"
                                       : "exec \"$0\" --new-window -- \"$1\" </dev/null &";
    std::string programArgument = program;
    std::string pageArgument = page;
    char* argv[] = {shell.data(),           dashC.data(),        command.data(),
                    programArgument.data(), pageArgument.data(), nullptr};
    pid_t starter = -1;
    if (const int error = posix_spawn(&starter, shell.c_str(), nullptr, nullptr, argv, environ);
        error != 0) {
        return IoResult::FromErrno(error);
    }
    int status = 0;
    while (waitpid(starter, &status, 0) < 0) {
        if (errno != EINTR) {
            return IoResult::FromErrno(errno);
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0
               ? IoResult::Success()
               : IoResult::Failure("The program could not be started");
}

std::string OwnProgram() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length))
                      : std::string();
}

}  // namespace quillfen
