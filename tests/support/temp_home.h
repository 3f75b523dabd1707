#pragma once

#include <string>
#include <vector>

namespace quillfen::testing {

// Points HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_STATE_HOME and the working
// directory at a
// fresh temporary folder for the whole test run, so no test touches the real
// user's files. Installed by the test mains.
void UseTemporaryHome();

// A new empty folder under the temporary home, removed at the end of the run.
std::string MakeTempDir();

// The whole content of a file, or "<missing>" when it cannot be read.
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);

// The names in a folder, sorted; none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& dir);

}  // namespace quillfen::testing
