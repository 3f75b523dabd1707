/*
 * Covers a new window from both ends. The running program asks for one more start of itself and
 * keeps its own page, prompting for nothing; a run begun with --new-window shows an empty page and
 * no splash.
 */
#include "core/editor_buffer.h"
#include "shell/application_fixture.h"
#include "shell/command_line.h"

namespace quillfen::testing {
namespace {

class MoreWindowsTest : public ApplicationTest {
  protected:
    MoreWindowsTest() { WriteSettings(SettingsLine()); }
};

TEST_F(MoreWindowsTest, NewWindowStartsTheProgramAgainAndThisWindowGoesOn) {
    Start();
    EXPECT_EQ(Main().Item("FMNewWindow").shortcut(), QKeySequence("Ctrl+Shift+N"));
    editor().SetSelText("kept");
    Choose("FMNewWindow");
    EXPECT_EQ(windowsStarted, 1);
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(editor().Text(), "kept");
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(MoreWindowsTest, AWindowStartedSoComesUpWithoutSplashAndWithAnEmptyPage) {
    const char* argv[] = {"quillfen", "--new-window"};
    const CommandLine line = ParseCommandLine(2, argv);
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_TRUE(line.newWindow);
    EXPECT_EQ(line.page, "");
    // The option is parsed but must not turn up in the usage text.
    EXPECT_EQ(UsageText("quillfen").find("--new-window"), std::string::npos);

    // Set before Start, since the splash is decided while the program starts.
    newWindow = true;
    Start();
    EXPECT_EQ(app->Splash(), nullptr);
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Main().windowTitle(), "Quillfen");
    EXPECT_EQ(editor().Text(), "");
}

}  // namespace
}  // namespace quillfen::testing
