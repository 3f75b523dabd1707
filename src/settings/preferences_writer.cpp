/*
 * Passes preferences to one worker thread through a single slot under a mutex. Write fills or
 * overwrites the slot, Run empties it and saves, and Flush waits for both to be idle.
 */
#include "settings/preferences_writer.h"

#include <utility>

namespace quillfen {

PreferencesWriter::PreferencesWriter(std::string path)
    : path_(std::move(path)), thread_([this] { Run(); }) {}

PreferencesWriter::~PreferencesWriter() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PreferencesWriter::Write(const Preferences& preferences) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = preferences;
    }
    changed_.notify_all();
}

void PreferencesWriter::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

void PreferencesWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || ending_; });
        // Waiting values go before ending_, so a last Write is still saved before the thread
        // leaves.
        if (!waiting_) {
            return;
        }
        const Preferences preferences = std::move(*waiting_);
        waiting_.reset();
        // Set before unlocking: otherwise Flush could see an empty slot and return in mid-save.
        writing_ = true;
        lock.unlock();
        // A preferences file that cannot be written costs only the choices
        // of this run.
        static_cast<void>(SavePreferences(path_, preferences));
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

}  // namespace quillfen
