#include "settings/preferences_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/temp_home.h"

namespace quillfen {
namespace {

using testing::MakeTempDir;

Preferences Numbered(int i) {
    Preferences preferences;
    preferences.lineNumbers = i % 2 == 1;
    preferences.findTexts = {"find " + std::to_string(i)};
    preferences.recentPages = {"/page" + std::to_string(i) + ".html"};
    return preferences;
}

// Values handed over one after another, faster than they are written, and
// then waited for: the file holds the last of them, also when the writer
// ends with some still waiting; values handed over after a wait are written
// in their turn.
TEST(PreferencesWriter, TheFileEndsWithTheLastValuesHandedOver) {
    const std::string path = MakeTempDir() + "/quillfen.conf";
    std::optional<PreferencesWriter> writer(std::in_place, path);
    for (int i = 0; i < 50; ++i) {
        writer->Write(Numbered(i));
    }
    writer->Flush();
    EXPECT_EQ(LoadPreferences(path), Numbered(49));

    writer->Write(Numbered(50));
    writer->Flush();
    EXPECT_EQ(LoadPreferences(path), Numbered(50));

    for (int i = 51; i < 60; ++i) {
        writer->Write(Numbered(i));
    }
    writer.reset();
    EXPECT_EQ(LoadPreferences(path), Numbered(59)) << "written before the writer ended";
}

}  // namespace
}  // namespace quillfen
