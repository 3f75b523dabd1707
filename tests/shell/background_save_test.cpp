// Ctrl+S writes a named page on a thread of its own: the window answers
// keys meanwhile, and what the file gets is the page as it was when the
// save began.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>

#include "document/document.h"
#include "shell/application_fixture.h"

namespace quillfen::testing {
namespace {

class BackgroundSave : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("", 0, 0));
        while (big.size() < (20u << 20)) {
            big += "<P>garden river notes club home start contact family picture</P>\n";
        }
        WriteAll(page, big);
        Start(page);
        FocusEditor();
        Type("x");
    }
    void Type(const char* keys) { QTest::keyClicks(&Main().EditorWidget(), keys); }
    Document& Page() { return app->Session().Page(); }
    // Ctrl+S as the menu runs it, without waiting for the disk.
    void PressSave() { Main().Item("FMSave").trigger(); }
    bool Eventually(const std::function<bool()>& condition) {
        for (int i = 0; i < 400 && !condition(); ++i) {
            QTest::qWait(50);
        }
        return condition();
    }

    std::string page = dir + "/index.html";
    std::string big;
};

TEST_F(BackgroundSave, KeysTypedMeanwhileAreKeptAndLeaveThePageChanged) {
    PressSave();
    ASSERT_TRUE(Page().Writing()) << "the save held the window until the disk was done";
    Type("y");
    EXPECT_TRUE(editor().Text() == "xy" + big) << "the key was not answered";
    ASSERT_TRUE(Eventually([&] { return !Page().Writing(); }));
    EXPECT_TRUE(ReadAll(page) == "x" + big) << "the file is not the page as it was saved";
    EXPECT_FALSE(app->Session().DocumentSaved()) << "the key typed meanwhile counts as saved";
    EXPECT_TRUE(prompts.shown().empty());

    Choose("FMSave");
    EXPECT_TRUE(ReadAll(page) == "xy" + big);
    EXPECT_TRUE(app->Session().DocumentSaved());
}

TEST_F(BackgroundSave, WithNothingTypedMeanwhileThePageCountsAsSaved) {
    PressSave();
    ASSERT_TRUE(Eventually([&] { return !Page().Writing(); }));
    EXPECT_TRUE(app->Session().DocumentSaved());
    EXPECT_TRUE(ReadAll(page) == "x" + big);
}

// Exit during a save waits for it: the page is saved then, so nothing is
// asked, and the program ends.
TEST_F(BackgroundSave, ExitWaitsForTheSave) {
    PressSave();
    ASSERT_TRUE(Page().Writing());
    Choose("FMExit");
    EXPECT_TRUE(prompts.shown().empty()) << "asked about a page that was being saved";
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(ReadAll(page) == "x" + big);
}

}  // namespace
}  // namespace quillfen::testing
