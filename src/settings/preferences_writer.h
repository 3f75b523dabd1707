#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "settings/preferences.h"

namespace quillfen {

// Writes the preferences file on a thread of its own, so that neither the
// writing nor the file's sync to the disk holds a key: Write hands over the
// values as they are then, and the newest values handed over are the next
// to be written, one write after another. Flush waits until what was handed
// over is in the file; so does the destructor.
class PreferencesWriter {
  public:
    explicit PreferencesWriter(std::string path);
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    void Write(const Preferences& preferences);
    void Flush();

  private:
    void Run();

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Preferences> waiting_;
    bool writing_ = false;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace quillfen
