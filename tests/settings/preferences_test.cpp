#include "settings/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_home.h"

namespace quillfen {
namespace {

using testing::MakeTempDir;
using testing::ReadAll;
using testing::WriteAll;

TEST(Preferences, RoundTripThroughTheFileBesideTheSettings) {
    const std::string dir = MakeTempDir();
    const std::string settingsFile = dir + "/html.cfg";
    WriteAll(settingsFile, "\"\",\"\",1,1,1,1,1,1,1,1,1\r\n");
    const std::string path = PreferencesPathBeside(settingsFile);
    EXPECT_EQ(path, dir + "/quillfen.conf");

    EXPECT_EQ(LoadPreferences(path), Preferences{}) << "no file: every default";
    Preferences chosen;
    chosen.lineNumbers = true;
    chosen.colourTags = true;
    chosen.closeTags = true;
    chosen.checkSpelling = true;
    chosen.findTexts = {"caf\xe9", "a, \"b\"=c"};
    chosen.replaceTexts = {"<P>\r\n"};
    // A name that is not UTF-8, one with a comma, a quote and an equals sign.
    chosen.recentPages = {dir + "/caf\xe9.html", dir + "/a, \"b\"=c.htm"};
    ASSERT_TRUE(SavePreferences(path, chosen));
    EXPECT_EQ(LoadPreferences(path), chosen);

    chosen.colourTags = false;
    chosen.recentPages = {dir + "/only.html"};
    ASSERT_TRUE(SavePreferences(path, chosen));
    EXPECT_EQ(LoadPreferences(path), chosen) << "a shorter list leaves nothing of the longer";
    EXPECT_EQ(ReadAll(settingsFile), "\"\",\"\",1,1,1,1,1,1,1,1,1\r\n");
}

// The size a file gives is bounded before it is used: a huge one costs
// nothing and only the eight pages Open Recent lists are read.
TEST(Preferences, TheRecentPagesSizeInTheFileIsBounded) {
    const std::string dir = MakeTempDir();
    const std::string path = dir + "/quillfen.conf";
    std::string entries;
    std::vector<std::string> first8;
    for (int i = 1; i <= 10; ++i) {
        const std::string page = dir + "/p" + std::to_string(i) + ".html";
        entries += std::to_string(i) + "\\path=" + page + "\n";
        if (i <= 8) {
            first8.push_back(page);
        }
    }
    for (const char* size : {"10", "2147483647", "50000000"}) {
        WriteAll(path, "[recentPages]\n" + entries + "size=" + size + "\n");
        EXPECT_EQ(LoadPreferences(path).recentPages, first8) << size;
    }
}

TEST(Preferences, NoFolderForTheSettingsNoFile) {
    EXPECT_EQ(PreferencesPathBeside(""), "");
    EXPECT_EQ(LoadPreferences(""), Preferences{});
    EXPECT_FALSE(SavePreferences("", Preferences{}));
}

TEST(Preferences, AFileThatCannotBeWrittenIsSaidSo) {
    const std::string dir = MakeTempDir();
    // A folder stands where the file would go.
    std::filesystem::create_directory(dir + "/quillfen.conf");
    // The folder makes the save return false.
    EXPECT_FALSE(SavePreferences(dir + "/quillfen.conf", Preferences{}));
}

}  // namespace
}  // namespace quillfen
