/*
 * Runs the save probe as a child process and gathers its standard output through a pipe. The
 * constructor spawns it, WaitUntilSaving reads up to the announcement, and Finish reads to the end
 * and reaps it. Both append to one string, so Finish also returns what the wait already took.
 */
#include "reliability/probe_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace quillfen::testing {

ProbeProcess::ProbeProcess(const std::string& path, std::size_t bytes,
                           const std::map<std::string, std::string>& environment) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (!environment.contains(variable.substr(0, variable.find('=')))) {
            variables.push_back(variable);
        }
    }
    for (const auto& [name, value] : environment) {
        variables.push_back(name + "=" + value);
    }
    // Pointers are taken only once the list is complete, because growing it could move the strings
    // they point into.
    std::vector<char*> envp;
    for (auto& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    std::string program = QUILLFEN_SAVE_PROBE;
    std::string target = path;
    std::string size = std::to_string(bytes);
    char* argv[] = {program.data(), target.data(), size.data(), nullptr};

    int channel[2];
    if (pipe(channel) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, channel[1]);
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        pid_ = child;
    }
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, its reads would never see the end of the output.
    close(channel[1]);
    out_ = channel[0];
}

ProbeProcess::~ProbeProcess() {
    if (pid_ > 0) {
        Kill();
        int status = 0;
        Finish(status);
    }
    if (out_ >= 0) {
        close(out_);
    }
}

bool ProbeProcess::WaitUntilSaving() {
    char chunk[256];
    // One read may bring only part of the announcement, so the search covers everything gathered
    // so far.
    while (output_.find("saving\n") == std::string::npos) {
        const ssize_t got = read(out_, chunk, sizeof chunk);
        if (got <= 0) {
            return false;
        }
        output_.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

void ProbeProcess::Kill() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
    }
}

std::string ProbeProcess::Finish(int& status) {
    char chunk[4096];
    // Emptying the pipe before waitpid keeps a child from blocking on a full pipe while the parent
    // waits for it.
    for (ssize_t got; (got = read(out_, chunk, sizeof chunk)) > 0;) {
        output_.append(chunk, static_cast<std::size_t>(got));
    }
    status = -1;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
        pid_ = -1;
    }
    return output_;
}

}  // namespace quillfen::testing
