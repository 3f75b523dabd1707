#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/document_session_fixture.h"

namespace quillfen::testing {
namespace {

TEST_F(DocumentSessionTest, OpenLoadsTheChosenFile) {
    const std::string path = FileWith("page.html", "<title>Home</title>\r\n<P>text");
    session.NewDocument(false);
    session.Page().Started();
    captions.clear();
    prompts.ChooseFile(path);
    session.OpenDocument();
    ASSERT_EQ(prompts.shown().size(), 1u);
    ExpectDialog(prompts.shown()[0], Kind::OpenDialog, "Open HTML File", "New Document.html");
    EXPECT_EQ(buffer.Text(), "<title>Home</title>\r\n<P>text");
    EXPECT_EQ(session.CurrentFileName, path);
    EXPECT_EQ(captions, std::vector<std::string>{"Quillfen - page.html"});
    EXPECT_EQ(title.Text(), "Home");

    // The dialog remembers the name it returned.
    prompts.CancelDialog();
    session.Page().Started();
    session.OpenDocument();
    ExpectDialog(prompts.shown().back(), Kind::OpenDialog, "Open HTML File", path);
}

TEST_F(DocumentSessionTest, OpenWithoutTitleEmptiesTheTitleStore) {
    title.SetText("Old title");
    prompts.ChooseFile(FileWith("plain.html", "<P>no title"));
    session.OpenDocument();
    EXPECT_EQ(title.Text(), "");
}

TEST_F(DocumentSessionTest, OpenWritesTheAddressLineWhenAsked) {
    settings.UpAddrChk = 1;
    settings.AuthorChk = 0;
    settings.EmailChk = 0;
    prompts.ChooseFile(FileWith("page.html", "<TITLE>Home</TITLE><ADDRESS>old</ADDRESS></BODY>"));
    session.OpenDocument();
    EXPECT_EQ(buffer.Text(),
              "<TITLE>Home</TITLE><ADDRESS>Home / Revised Friday, December 20, "
              "1996</ADDRESS></BODY>");
}

TEST_F(DocumentSessionTest, PendingPathIsOpenedOnceWithoutTheDialog) {
    const std::string path = FileWith("start.html", "start");
    session.PendingOpenPath = path;
    session.OpenDocument();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(buffer.Text(), "start");
    EXPECT_EQ(session.CurrentFileName, path);
    EXPECT_EQ(session.PendingOpenPath, "");

    prompts.CancelDialog();
    session.Page().Started();
    session.OpenDocument();
    EXPECT_EQ(ShownKinds(), std::vector<Kind>{Kind::OpenDialog});
}

TEST_F(DocumentSessionTest, CancelledOpenChangesNothingAndSaysNothing) {
    buffer.SetText("<TITLE>Mine</TITLE>");
    session.CurrentFileName = "/docs/mine.html";
    title.SetText("Mine");
    session.Page().Started();
    prompts.CancelDialog();
    session.OpenDocument();
    EXPECT_EQ(ShownKinds(), std::vector<Kind>{Kind::OpenDialog});
    EXPECT_EQ(buffer.Text(), "<TITLE>Mine</TITLE>");
    EXPECT_EQ(session.CurrentFileName, "/docs/mine.html");
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(title.Text(), "Mine");
}

class FailedOpen : public DocumentSessionTest,
                   public ::testing::WithParamInterface<bool /* pending path */> {};

TEST_P(FailedOpen, IsReportedAndKeepsDocumentNameCaptionAndTitle) {
    const std::string missing = MakeTempDir() + "/missing.html";
    buffer.SetText("<TITLE>Mine</TITLE>");
    session.CurrentFileName = "/docs/mine.html";
    title.SetText("Mine");
    session.Page().Started();
    if (GetParam()) {
        session.PendingOpenPath = missing;
    } else {
        prompts.ChooseFile(missing);
    }
    session.OpenDocument();
    ASSERT_FALSE(prompts.shown().empty());
    ExpectFailureMessage(prompts.shown().back(), "open", missing);
    EXPECT_EQ(session.PendingOpenPath, "") << "the pending path is used up all the same";
    EXPECT_EQ(buffer.Text(), "<TITLE>Mine</TITLE>");
    EXPECT_EQ(session.CurrentFileName, "/docs/mine.html");
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(title.Text(), "Mine");
}

INSTANTIATE_TEST_SUITE_P(FromDialogAndCommandLine, FailedOpen, ::testing::Bool());

// Yes at the prompt means the changes matter: when that save is cancelled,
// Open stops and the document stays as it was.
TEST_F(DocumentSessionTest, OpenAfterACancelledSaveAtThePromptKeepsTheDocument) {
    Type("unsaved");
    prompts.AnswerYes();
    prompts.CancelDialog();
    session.OpenDocument();
    ASSERT_EQ(ShownKinds(), (std::vector<Kind>{Kind::YesNoCancel, Kind::SaveDialog}));
    ExpectSaveQuestion(prompts.shown()[0]);
    ExpectDialog(prompts.shown()[1], Kind::SaveDialog, "Save HTML File", "");
    EXPECT_EQ(buffer.Text(), "unsaved");
    EXPECT_FALSE(session.DocumentSaved());
    EXPECT_TRUE(session.SaveAborted);
    EXPECT_TRUE(prompts.Exhausted());
}

TEST(DocumentOpen, APageAnotherWindowHoldsIsNotReadHere) {
    TextBuffer buffer;
    Settings settings;
    TitleStore title;
    ScriptedPrompts prompts;
    std::vector<std::string> asked;
    const std::string held = MakeTempDir() + "/held.html";
    WriteAll(held, "<TITLE>Held</TITLE>");
    SessionHooks hooks{[](const std::string&) {}, [] {}, [] { return kToday; }};
    hooks.heldElsewhere = [&](const std::string& path) {
        asked.push_back(path);
        return path == held;
    };
    Document document(buffer, prompts);
    DocumentSession session(document, settings, title, prompts, std::move(hooks));
    buffer.PressKey();
    buffer.SetSelText("mine");
    ASSERT_FALSE(session.DocumentSaved());

    // Named: brought forward there before any question about this page.
    session.PendingOpenPath = held;
    session.OpenDocument();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(buffer.Text(), "mine");
    EXPECT_EQ(session.PendingOpenPath, "");

    // Chosen in the dialog: after the question, as the name is known only then.
    prompts.AnswerNo();
    prompts.ChooseFile(held);
    session.OpenDocument();
    EXPECT_EQ(buffer.Text(), "mine");
    EXPECT_EQ(session.CurrentFileName, "");
    EXPECT_EQ(asked, (std::vector<std::string>{held, held}));
    EXPECT_TRUE(prompts.Exhausted());
}

}  // namespace
}  // namespace quillfen::testing
