// A document the user chose to save at the prompt is never thrown away by
// New or Open when that save did not happen.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/text_buffer.h"
#include "session/document_session.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// One way of leaving the current page. `run` is given the path of a second page, which only the
// command line case uses; `name` becomes part of the test's name and is also compared in a test.
struct Command {
    const char* name;
    std::function<void(DocumentSession&, ScriptedPrompts&, const std::string& other)> run;
    friend void PrintTo(const Command& c, std::ostream* out) { *out << c.name; }
};

// A session with a second page on disk, set up anew for each command. The session is built on the
// buffer, settings, title store and prompts, so these stay declared before it.
class UnsavedChanges : public ::testing::TestWithParam<Command> {
  protected:
    UnsavedChanges() {
        settings.UpAddrChk = 0;
        other = MakeTempDir() + "/other.html";
        WriteAll(other, "<TITLE>Other</TITLE>");
    }

    TextBuffer buffer;
    Settings settings;
    TitleStore title;
    ScriptedPrompts prompts;
    std::string other;
    int easyPages = 0;
    Document document{buffer, prompts};
    // The second hook counts how often the Create New Page window would open, so a test can tell
    // that a stopped command did not reach that step.
    DocumentSession session{document, settings, title, prompts,
                            SessionHooks{[](const std::string&) {}, [this] { ++easyPages; },
                                         [] { return std::string(); }}};

    void Edit() {
        buffer.SetText("<TITLE>Mine</TITLE> hours of work");
        buffer.PressKey();
        // Checks that the session really sees a change. Without one, the commands would have no
        // reason to ask and the tests would prove nothing.
        ASSERT_FALSE(session.DocumentSaved());
    }
    void ExpectKept() {
        EXPECT_EQ(buffer.Text(), "<TITLE>Mine</TITLE> hours of work");
        EXPECT_FALSE(session.DocumentSaved()) << "the document still counts as modified";
        EXPECT_TRUE(session.SaveAborted);
        EXPECT_EQ(easyPages, 0) << "the Create New Page window must not open";
        EXPECT_TRUE(prompts.Exhausted()) << "no Open dialog after the failed save";
    }
};

TEST_P(UnsavedChanges, StayWhenTheSaveFails) {
    // The parent folder does not exist, so the save fails for every user, root included. As the
    // page has a name, no Save dialog comes between the question and the failure.
    session.CurrentFileName = MakeTempDir() + "/no such folder/mine.html";
    Edit();
    prompts.AnswerYes();
    GetParam().run(session, prompts, other);
    ExpectKept();
    ASSERT_EQ(prompts.shown().size(), 2u) << "the question and the failure";
    EXPECT_TRUE(prompts.shown()[1].text.starts_with("Cannot save " + session.CurrentFileName));
    // The check above builds its expected text from the current name, so it would also pass with a
    // changed one. This pins the name itself.
    EXPECT_EQ(session.CurrentFileName.substr(session.CurrentFileName.rfind('/')), "/mine.html");
}

// The page has no name here, so Yes leads to the Save dialog. The answers are queued in the order
// they are used: first the question, then the dialog.
TEST_P(UnsavedChanges, StayWhenTheSaveDialogIsCancelled) {
    Edit();
    prompts.AnswerYes();
    prompts.CancelDialog();
    GetParam().run(session, prompts, other);
    ExpectKept();
    EXPECT_EQ(prompts.shown().size(), 2u) << "the question and the Save dialog";
}

TEST_P(UnsavedChanges, GoWhenTheUserSaysNo) {
    session.CurrentFileName = "/pages/mine.html";
    Edit();
    prompts.AnswerNo();
    // Only this command shows the Open dialog. The command line case takes its path from
    // PendingOpenPath, so a file queued for it would be left unused.
    if (std::string(GetParam().name) == "open") {
        prompts.ChooseFile(other);
    }
    GetParam().run(session, prompts, other);
    // Holds for all four commands: New drops the name and Open replaces it with that of the other
    // page.
    EXPECT_NE(session.CurrentFileName, "/pages/mine.html") << "the command did not go ahead";
    EXPECT_FALSE(session.SaveAborted);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnsavedChanges,
    ::testing::Values(Command{"new", [](DocumentSession& s, ScriptedPrompts&,
                                        const std::string&) { s.NewDocument(false); }},
                      Command{"new_easy", [](DocumentSession& s, ScriptedPrompts&,
                                             const std::string&) { s.NewDocument(true); }},
                      Command{"open", [](DocumentSession& s, ScriptedPrompts&,
                                         const std::string&) { s.OpenDocument(); }},
                      Command{"open_from_the_command_line",
                              [](DocumentSession& s, ScriptedPrompts&, const std::string& other) {
                                  // Set right before the call, since an open uses the path up.
                                  s.PendingOpenPath = other;
                                  s.OpenDocument();
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillfen::testing
