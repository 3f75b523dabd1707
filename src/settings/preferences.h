#pragma once

#include <string>
#include <vector>

namespace quillfen {

// The choices of the editing additions that last from one run to the next.
struct Preferences {
    bool lineNumbers = false;
    bool colourTags = false;
    bool closeTags = false;
    bool checkSpelling = false;
    // The last texts searched for and put in their place, newest first.
    std::vector<std::string> findTexts;
    std::vector<std::string> replaceTexts;
    // Newest first.
    std::vector<std::string> recentPages;
    friend bool operator==(const Preferences&, const Preferences&) = default;
};

// quillfen.conf in the folder of the main settings file `settingsFile`: for
// the program's own, $XDG_CONFIG_HOME/quillfen/quillfen.conf (default
// ~/.config/quillfen/quillfen.conf). Empty when the settings file has no
// folder (no configuration folder is known): the choices then last for the
// run only.
std::string PreferencesPathBeside(const std::string& settingsFile);

// Reads the file, an INI file of Qt's settings format; what it lacks, or
// what cannot be read, keeps its default, as does everything for an empty
// path.
Preferences LoadPreferences(const std::string& path);
// Writes every value; false when the file could not be written or the path
// is empty.
[[nodiscard]] bool SavePreferences(const std::string& path, const Preferences& preferences);

}  // namespace quillfen
