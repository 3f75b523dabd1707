/*
 * Runs the program's start-up under different settings files and command lines and checks what the
 * user is told, which windows are up and what the editor holds. A test first writes a settings
 * file or leaves it out, then calls Start(), and looks at the application afterwards. The state
 * during start-up is caught by prompts that ask, at each message, whether the splash is visible.
 * Leaving out the settings file is thus also a way to get a message while the splash is up.
 */
#include <QAction>
#include <QLabel>

#include "core/editor_buffer.h"
#include "shell/application_fixture.h"
#include "shell/splash.h"
#include "shell/tool_window_menu.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

// Notes whether the splash window was up whenever the user was told something.
class SplashWatchingPrompts : public ScriptedPrompts {
  public:
    // Must be set before the first Inform(), since calling an empty std::function throws. The
    // fixture's constructor does so.
    std::function<bool()> splashUp;
    std::vector<bool> splashUpAtInform;

    void Inform(const std::string& title, const std::string& text) override {
        splashUpAtInform.push_back(splashUp());
        ScriptedPrompts::Inform(title, text);
    }
};

class StartupTest : public ApplicationTest {
  protected:
    StartupTest() {
        // The application is looked up when a message comes, not when this is set, so the function
        // can be installed before Start().
        watching.splashUp = [this] {
            return app->Splash() != nullptr && app->Splash()->isVisible();
        };
    }
    // Makes the run talk to the watching prompts, so the tests here look for messages there.
    Prompts& PromptsForRun() override { return watching; }

    SplashWatchingPrompts watching;
};

TEST_F(StartupTest, FirstRunTellsOnceOverTheSplashAndStartsWithTheDefaults) {
    Start();
    // No settings file was written, so exactly one message is due, and the file with the defaults
    // must exist afterwards.
    ASSERT_EQ(watching.shown().size(), 1u);
    EXPECT_EQ(watching.shown()[0].title, "Quillfen");
    EXPECT_EQ(watching.shown()[0].text, "Configuration file missing or outdated, Using Defaults");
    EXPECT_EQ(watching.splashUpAtInform, std::vector<bool>{true});
    EXPECT_EQ(ReadAll(paths.main), "\"\",\"\",1,1,1,1,1,1,1,1,1\r\n");

    // Up and running: the splash is gone, the tool window is docked.
    EXPECT_EQ(app->Splash(), nullptr);
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Main().windowTitle(), "Quillfen");
    EXPECT_EQ(Main().Editor().Text(), "");
    EXPECT_TRUE(app->Session().DocumentSaved());
    ASSERT_NE(app->Tools().Window(), nullptr);
    EXPECT_TRUE(app->Tools().Window()->isVisible());
    EXPECT_TRUE(Main().Item("TMVisible").isChecked());
    // QRect::right() is the last column inside the rectangle, so one more is the first column
    // beyond it, where the main window starts.
    EXPECT_EQ(app->Tools().Window()->frameGeometry().right() + 1, Main().frameGeometry().left());
}

// Above every window but the boxes shown while it is up.
TEST_F(StartupTest, SplashStaysOnTopWithoutTakingTheFocus) {
    HTML_Splash* seen = nullptr;
    // Replaces the fixture's function before Start(), so that the splash can be examined from
    // within the message about the missing settings.
    watching.splashUp = [&] {
        seen = app->Splash();
        if (seen == nullptr) {
            // A missing splash is recorded as false and so fails the comparison after Start().
            return false;
        }
        const Qt::WindowFlags flags = seen->windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint)) << "beneath the message";
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(seen->windowType(), Qt::SplashScreen);
        EXPECT_TRUE(seen->testAttribute(Qt::WA_ShowWithoutActivating));
        // 3000, 3720, 3132, 1560 twips.
        EXPECT_EQ(seen->frameGeometry(), QRect(200, 248, 209, 104));
        QStringList texts;
        for (const QLabel* label : seen->findChildren<QLabel*>()) {
            texts << label->text();
        }
        EXPECT_EQ(texts, QStringList({"Quillfen", "Written By Ardwick"}));
        return seen->isVisible();
    };
    Start();
    // Exactly one entry also proves that the function ran, and with it the checks inside it.
    ASSERT_EQ(watching.splashUpAtInform, std::vector<bool>{true});
}

TEST_F(StartupTest, SettingsFileIsAppliedAndCanKeepTheToolWindowAway) {
    WriteSettings(SettingsLine("Pat Lee", 0));
    Start();
    EXPECT_TRUE(watching.shown().empty());
    EXPECT_EQ(app->CurrentSettings().Author, "Pat Lee");
    EXPECT_EQ(app->CurrentSettings().ToolsChk, 0);
    // The 0 in the settings line keeps the window from being created at all, and the items that
    // act on it stay hidden.
    EXPECT_EQ(app->Tools().Window(), nullptr);
    EXPECT_FALSE(Main().Item("TMVisible").isChecked());
    EXPECT_FALSE(Main().Item("TMAlign").isVisible());
}

TEST_F(StartupTest, MainWindowAppearsAtItsInitialPlace) {
    WriteSettings(SettingsLine());
    Start();
    // The pixel values below hold only at this scale, so another one stops the test here with a
    // clear reason.
    ASSERT_EQ(app->Scale().TwipsPerPixelX, 15) << "the offscreen screen has 96 dpi";
    // 2964, 1800, 5784, 6348 twips at 15 twips per pixel.
    EXPECT_EQ(Main().frameGeometry(), QRect(198, 120, 386, 423));
}

TEST_F(StartupTest, CommandLineDocumentIsOpened) {
    WriteSettings(SettingsLine());
    const std::string page = dir + "/page.htm";
    WriteAll(page, "<HTML><TITLE>Home</TITLE></HTML>");
    Start(page);
    EXPECT_EQ(Main().Editor().Text(), "<HTML><TITLE>Home</TITLE></HTML>");
    EXPECT_EQ(app->Session().CurrentFileName, page);
    // The path waits here until start-up opens it, and is cleared once that is done.
    EXPECT_EQ(app->Session().PendingOpenPath, "");
    EXPECT_EQ(Main().windowTitle(), "Quillfen - page.htm");
    EXPECT_EQ(app->Title().Text(), "Home");
    EXPECT_EQ(app->Splash(), nullptr);
}

TEST_F(StartupTest, CommandLineIsUsedExactlyAsTyped) {
    WriteSettings(SettingsLine());
    const std::string typed = "\"" + dir + "/my page.htm\"";
    // The file exists under the name without quotes. If the quotes were stripped it would open,
    // and the editor would hold its text instead of staying empty.
    WriteAll(dir + "/my page.htm", "quoted");
    Start(typed);
    // The quotes are part of the path, so no such file opens; start-up goes on
    // with the empty document.
    ASSERT_EQ(watching.shown().size(), 1u);
    // rfind() with position 0 matches only at the start, so the reason after the colon is left
    // open.
    EXPECT_EQ(watching.shown()[0].text.rfind("Cannot open " + typed + ":", 0), 0u)
        << watching.shown()[0].text;
    EXPECT_EQ(watching.splashUpAtInform, std::vector<bool>{true});
    EXPECT_EQ(Main().Editor().Text(), "");
    EXPECT_EQ(Main().windowTitle(), "Quillfen");
    EXPECT_TRUE(Main().isVisible());
}

}  // namespace
}  // namespace quillfen::testing
