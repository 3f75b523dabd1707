#pragma once

#include <functional>
#include <string>

namespace quillfen {

// The user's own base folders after the XDG base directory rules, as bytes:
// each XDG_*_HOME when it holds an absolute path, otherwise its default under
// HOME. A relative value is ignored, as the rules say. Without an absolute
// HOME a folder that has no absolute XDG_*_HOME is unknown and left empty, so
// that nothing is ever written relative to the working directory or at the
// root of the file system.
struct UserFolders {
    std::string config;  // $XDG_CONFIG_HOME, or $HOME/.config
    std::string cache;   // $XDG_CACHE_HOME, or $HOME/.cache
    std::string state;   // $XDG_STATE_HOME, or $HOME/.local/state

    // The variable's value, or null when it is not set.
    using Lookup = std::function<const char*(const char* name)>;
    static UserFolders FromEnvironment(const Lookup& lookup);
    // The process's own environment.
    static UserFolders FromEnvironment();
};

}  // namespace quillfen
