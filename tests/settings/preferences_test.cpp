#include "settings/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(Preferences, NoFolderForTheSettingsNoFile) {
    EXPECT_EQ(PreferencesPathBeside(""), "");
    EXPECT_EQ(LoadPreferences(""), Preferences{});
    EXPECT_FALSE(SavePreferences("", Preferences{}));
}

TEST(Preferences, AFileThatCannotBeWrittenIsSaidSo) {
    const std::string dir = MakeTempDir();
    // A folder stands where the file would go.
    std::filesystem::create_directory(dir + "/quillfen.conf");
    EXPECT_FALSE(SavePreferences(dir + "/quillfen.conf", Preferences{}));
}

}  // namespace
}  // namespace quillfen
