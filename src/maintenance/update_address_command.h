#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "settings/settings_file.h"

namespace quillfen {

// quillfen --update-address [--dry-run] [--] PAGE...
//
// Writes each page's address line as Tools > Update Address would with that
// page open, with the settings of the main settings file (the defaults when it
// is missing or outdated) and `today`, and prints one line per page and a
// summary to `out`. `arguments` are those after --update-address. Returns the
// exit status: 0 when no page failed, 1 when any did, 2 for a wrong command
// line (explained on `err`).
int RunUpdateAddress(const std::vector<std::string>& arguments, const SettingsPaths& paths,
                     const std::string& today, std::ostream& out, std::ostream& err);

}  // namespace quillfen
