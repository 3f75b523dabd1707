#pragma once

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
    // and html.cfg in the current working directory, both absolute.
    static SettingsPaths Default();
};

// The one-line file content: eleven comma-separated fields and CR LF.
std::string FormatSettingsLine(const Settings& settings);

// Reads the eleven fields of `content` and applies them to `settings` in field
// order. Returns false when the content cannot be read as eleven fields (then
// nothing is applied) or when a check-box field holds a value other than 0 and
// 1 (then the fields before it keep their new values). The reading rules are
// described at the reader in settings_file.cpp.
[[nodiscard]] bool ParseSettingsLine(std::string_view content, Settings& settings);

// Reads the main file; when it is missing or outdated, tells the user and
// rewrites it from the values in `settings`. Returns the outcome of that
// rewrite (success when the file was read); a failure's reason starts with the
// file's path.
[[nodiscard]] IoResult LoadSettings(Settings& settings, const SettingsPaths& paths,
                                    Prompts& prompts);

// Writes the main file when "Save Settings on Exit" is checked, and the local
// copy when asked for it. Both writes are attempted; the result describes the
// first that failed, its reason starting with the file's path.
[[nodiscard]] IoResult SaveSettings(const Settings& settings, const SettingsPaths& paths,
                                    bool alsoLocal = false);

}  // namespace quillfen
