/*
 * Ends the program by File Exit or by closing the main window, and checks what happens to the
 * changed page, the settings file and the windows. The answers to the prompts are queued before
 * the exit is requested, because they are used up while it runs. The tests then compare the
 * prompts shown, the count of quits and whether the settings file has come back.
 */
#include <QAction>
#include <cstdio>

#include "core/editor_buffer.h"
#include "shell/application_fixture.h"
#include "shell/tool_window_menu.h"
#include "windows/options_dialog.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

class ExitTest : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("Pat Lee"));
        Start();
        // The settings file as exit finds it: changed in this run, not yet
        // written.
        app->CurrentSettings().Author = "Lee Pat";
        // With the file gone, finding one later proves that the exit wrote it; ReadAll gives
        // "<missing>" for a file that isn't there.
        std::remove(paths.main.c_str());
    }

    // The page is empty after SetUp, so this makes "typed" its whole text.
    void Modify() { Main().Editor().SetSelText("typed"); }
    bool SettingsWritten() { return ReadAll(paths.main) != "<missing>"; }
};

TEST_F(ExitTest, UnchangedDocumentExitsWithoutAsking) {
    Choose("FMExit");
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(Main().isVisible());
    // The author is the one set during the run, not the "Pat Lee" read at the start.
    EXPECT_EQ(ReadAll(paths.main), "\"\",\"Lee Pat\",1,1,1,1,1,1,1,1,1\r\n");
}

TEST_F(ExitTest, AnsweringNoDiscardsTheChangesAndEnds) {
    Modify();
    prompts.AnswerNo();
    Choose("FMExit");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::YesNoCancel);
    EXPECT_EQ(prompts.shown()[0].text, "Do you want to save the current document?");
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(SettingsWritten());
}

TEST_F(ExitTest, CancellingTheSaveKeepsTheProgramRunningAndWritesNoSettings) {
    Modify();
    // The page has no file name yet, so Yes leads on to a file dialog, and cancelling that calls
    // off the whole exit.
    prompts.AnswerYes();
    prompts.CancelDialog();
    Choose("FMExit");
    EXPECT_TRUE(prompts.Exhausted());
    EXPECT_TRUE(app->Session().SaveAborted);
    EXPECT_FALSE(app->Ended());
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(Main().isVisible());
    EXPECT_FALSE(SettingsWritten());
}

TEST_F(ExitTest, CloseRequestIsRefusedWhenTheSaveIsCancelled) {
    Modify();
    prompts.AnswerYes();
    prompts.CancelDialog();
    // QWidget::close returns false when the window refuses the close event.
    EXPECT_FALSE(Main().close());
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(SettingsWritten());

    // Asked again, the user lets the changes go: the close goes through.
    prompts.AnswerNo();
    EXPECT_TRUE(Main().close());
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(SettingsWritten());
    // The first request showed the question and the file dialog, the second just the question: 2 +
    // 1 = 3.
    EXPECT_EQ(prompts.shown().size(), 3u) << "the prompt is asked once per request";
}

TEST_F(ExitTest, SavingTheDocumentAtTheQuestionThenEnds) {
    Modify();
    prompts.AnswerYes();
    prompts.ChooseFile(dir + "/kept.html");
    Choose("FMExit");
    EXPECT_EQ(ReadAll(dir + "/kept.html"), "typed");
    EXPECT_TRUE(app->Ended());
}

TEST_F(ExitTest, SaveSettingsOnExitUncheckedWritesNothing) {
    // Changed after start-up, so it is the value at the time of the exit that counts.
    app->CurrentSettings().SaveSetChk = 0;
    Choose("FMExit");
    EXPECT_TRUE(app->Ended());
    EXPECT_FALSE(SettingsWritten());
}

TEST_F(ExitTest, SettingsThatCannotBeWrittenAreReportedAndTheProgramStillEnds) {
    // The settings folder's place is taken by a file.
    QDir(QString::fromStdString(dir + "/config")).removeRecursively();
    // The settings path runs through "config"; with a plain file of that name, nothing can be
    // created below it.
    WriteAll(dir + "/config", "not a folder");
    Choose("FMExit");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Inform);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen");
    EXPECT_NE(prompts.shown()[0].text.find(paths.main), std::string::npos)
        << prompts.shown()[0].text;
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(quits, 1);
}

TEST_F(ExitTest, OpenOptionsWindowDoesNotHoldTheProgramBack) {
    Choose("TMOptions");
    ASSERT_TRUE(app->Options().isVisible());
    Choose("FMExit");
    EXPECT_TRUE(app->Ended());
    EXPECT_FALSE(app->Options().isVisible());
    EXPECT_FALSE(Main().isVisible());
    ASSERT_NE(app->Tools().Window(), nullptr) << "closed without its closing steps";
    EXPECT_FALSE(app->Tools().Window()->isVisible());
    // Still ticked although the window is hidden: ending the program does not count as the user
    // putting the tool window away.
    EXPECT_TRUE(Main().Item("TMVisible").isChecked());
}

}  // namespace
}  // namespace quillfen::testing
