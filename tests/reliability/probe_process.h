#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace quillfen::testing {

// The save probe program running as a child, its output read through a pipe.
class ProbeProcess {
  public:
    // Starts the probe saving `bytes` of new content over `path`, with the
    // given variables added to this process's environment.
    ProbeProcess(const std::string& path, std::size_t bytes,
                 const std::map<std::string, std::string>& environment = {});
    ~ProbeProcess();
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads until the probe announces that the save begins.
    bool WaitUntilSaving();
    void Kill();
    // Reads the rest of the output and reaps the child. The status is as
    // waitpid gives it.
    std::string Finish(int& status);

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

}  // namespace quillfen::testing
