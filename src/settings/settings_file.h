#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/file_io.h"
#include "core/prompts.h"
#include "settings/settings.h"

namespace quillfen {

// Where the settings live: the main file, read at start-up and written at exit,
// and the local copy in the working directory, written by Options > Save only.
struct SettingsPaths {
    std::string main;
    std::string local;

    // $XDG_CONFIG_HOME/quillfen/html.cfg (default ~/.config/quillfen/html.cfg)
    // and html.cfg in the current working directory.
    static SettingsPaths Default();
};

// The one-line file content: eleven comma-separated fields and CR LF.
std::string FormatSettingsLine(const Settings& settings);

// Reads the eleven fields into `settings`, field by field. Returns false on the
// first field that cannot be read or applied; the fields before it keep their
// new values.
[[nodiscard]] bool ParseSettingsLine(std::string_view content, Settings& settings);

// Reads the main file; when it is missing or outdated, tells the user and
// rewrites it from the values in `settings`.
void LoadSettings(Settings& settings, const SettingsPaths& paths, Prompts& prompts);

// Writes the main file when "Save Settings on Exit" is checked, and the local
// copy when asked for it.
[[nodiscard]] IoResult SaveSettings(const Settings& settings, const SettingsPaths& paths,
                                    bool alsoLocal = false);

}  // namespace quillfen
