#pragma once

#include <string>
#include <string_view>

#include "core/file_io.h"
#include "core/prompts.h"
#include "core/user_folders.h"
#include "settings/settings.h"

namespace quillfen {

// The longest first line of the main file that is read; a longer one counts
// as damaged.
inline constexpr std::size_t kMaxSettingsLine = 16u << 20;

// Where the settings live: the main file, read at start-up and written at exit,
// and the local copy in the working directory, written by Options > Save only.
// An empty main path means the user's folders are unknown: the main file is
// then neither read nor written.
struct SettingsPaths {
    std::string main;
    std::string local;

    // <config>/quillfen/html.cfg and html.cfg in the current working
    // directory, both absolute.
    static SettingsPaths Default(const UserFolders& folders);
};

// The one-line file content: eleven comma-separated fields and CR LF. A text
// is written between double quotes as it is, unless that would not read back
// (a double quote followed by a comma, or a line break in it): it is then
// written in the escaped form described at the reader in settings_file.cpp.
std::string FormatSettingsLine(const Settings& settings);

// Reads the eleven fields of `content` and applies them to `settings` in field
// order. Returns false when the content cannot be read as eleven fields (then
// nothing is applied) or when a check-box field holds a value other than 0 and
// 1 (then the fields before it keep their new values). The reading rules are
// described at the reader in settings_file.cpp.
[[nodiscard]] bool ParseSettingsLine(std::string_view content, Settings& settings);

// Reads the first line of the main file; when it is missing or outdated,
// tells the user and rewrites it from the values in `settings`, after keeping
// a damaged file (one that could be read, but not as settings) as
// <main>.bad beside it. Returns the outcome of that rewrite (success when the
// file was read); a failure's reason starts with the file's path. A damaged
// file that cannot be kept is not rewritten. With no main path, nothing is
// read, shown or written.
[[nodiscard]] IoResult LoadSettings(Settings& settings, const SettingsPaths& paths,
                                    Prompts& prompts);

// Writes the main file when "Save Settings on Exit" is checked, and the local
// copy when asked for it. Both writes are attempted; the result describes the
// first that failed, its reason starting with the file's path.
[[nodiscard]] IoResult SaveSettings(const Settings& settings, const SettingsPaths& paths,
                                    bool alsoLocal = false);

}  // namespace quillfen
