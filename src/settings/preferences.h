#pragma once

#include <string>
#include <vector>

namespace quillfen {

// The choices of the editing additions that last from one run to the next.
struct Preferences {
    bool lineNumbers = false;
    bool colourTags = false;
    // Newest first.
    std::vector<std::string> recentPages;
    friend bool operator==(const Preferences&, const Preferences&) = default;
};

// quillfen.conf in the folder of the main settings file `settingsFile`: for
// the program's own, $XDG_CONFIG_HOME/quillfen/quillfen.conf (default
// ~/.config/quillfen/quillfen.conf).
std::string PreferencesPathBeside(const std::string& settingsFile);

// Reads the file, an INI file of Qt's settings format; what it lacks, or
// what cannot be read, keeps its default.
Preferences LoadPreferences(const std::string& path);
// Writes every value; false when the file could not be written.
[[nodiscard]] bool SavePreferences(const std::string& path, const Preferences& preferences);

}  // namespace quillfen
