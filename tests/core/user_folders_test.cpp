/*
 * Checks how the config, cache and state folders are derived from environment variables. Each XDG
 * variable counts only if it holds an absolute path; otherwise the folder is built under HOME,
 * which must be absolute as well. A folder that neither can supply stays empty.
 */
#include "core/user_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quillfen::testing {
namespace {

TEST(UserFolders, FollowTheBaseDirectoryRules) {
    using Environment = std::map<std::string, std::string>;
    // The environment is a map in each case, so the real variables of the machine running the
    // tests play no part.
    const struct {
        const char* name;
        Environment environment;
        UserFolders expected;
    } cases[] = {
        {"defaults under HOME",
         {{"HOME", "/home/ann"}},
         {"/home/ann/.config", "/home/ann/.cache", "/home/ann/.local/state"}},
        {"absolute variables win",
         {{"HOME", "/home/ann"},
          {"XDG_CONFIG_HOME", "/cfg"},
          {"XDG_CACHE_HOME", "/cache"},
          {"XDG_STATE_HOME", "/state"}},
         {"/cfg", "/cache", "/state"}},
        {"relative variables are ignored",
         {{"HOME", "/home/ann"},
          {"XDG_CONFIG_HOME", "cfg"},
          {"XDG_CACHE_HOME", "rel/cache"},
          {"XDG_STATE_HOME", ""}},
         {"/home/ann/.config", "/home/ann/.cache", "/home/ann/.local/state"}},
        {"bytes kept, trailing slash dropped",
         {{"HOME", "/home/caf\xe9/"}},
         {"/home/caf\xe9/.config", "/home/caf\xe9/.cache", "/home/caf\xe9/.local/state"}},
        {"HOME of the root folder", {{"HOME", "/"}}, {"/.config", "/.cache", "/.local/state"}},
        {"no HOME: nothing known", {}, {"", "", ""}},
        {"an empty HOME", {{"HOME", ""}}, {"", "", ""}},
        {"a relative HOME", {{"HOME", "home/ann"}, {"XDG_CACHE_HOME", "c"}}, {"", "", ""}},
        {"no HOME, an absolute variable still counts",
         {{"XDG_CONFIG_HOME", "/cfg"}},
         {"/cfg", "", ""}},
    };
    for (const auto& c : cases) {
        // Answers like getenv: a null pointer for an unset variable, which keeps it apart from one
        // set to an empty text. The pointer refers into the map of the case, which outlives the
        // call.
        const UserFolders folders = UserFolders::FromEnvironment([&c](const char* name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(folders.config, c.expected.config) << c.name;
        EXPECT_EQ(folders.cache, c.expected.cache) << c.name;
        EXPECT_EQ(folders.state, c.expected.state) << c.name;
    }
}

}  // namespace
}  // namespace quillfen::testing
