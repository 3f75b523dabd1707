/*
 * Works out the config, cache and state folders from environment variables read through a lookup
 * function, so the same rules run on the process's own environment or on values the caller
 * supplies.
 */
#include "core/user_folders.h"

#include <cstdlib>

namespace quillfen {
namespace {

std::string Absolute(const char* value) {
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

UserFolders UserFolders::FromEnvironment(const Lookup& lookup) {
    const std::string home = Absolute(lookup("HOME"));
    // Without its trailing slashes, so that a HOME of "/" gives "/.config".
    std::string base = home;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    const auto folder = [&](const char* variable, const char* underHome) {
        std::string value = Absolute(lookup(variable));
        // Tests `home`, not `base`: a HOME of "/" leaves `base` empty but is still a known home.
        if (value.empty() && !home.empty()) {
            value = base + underHome;
        }
        return value;
    };
    return {folder("XDG_CONFIG_HOME", "/.config"), folder("XDG_CACHE_HOME", "/.cache"),
            folder("XDG_STATE_HOME", "/.local/state")};
}

UserFolders UserFolders::FromEnvironment() {
    return FromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace quillfen
