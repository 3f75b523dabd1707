/*
 * Runs Open against scripted prompts and checks what the user was asked and what became of the
 * text, file name, window caption and title store. The path comes from the Open dialog or from
 * PendingOpenPath, which skips the dialog and is emptied by the attempt even when nothing is
 * opened. Answers are queued before the call in the order the questions will come. Tests that want
 * no save question first mark the page as freshly started.
 */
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
    // Drops the captions reported so far, so that the check below sees just the one from Open.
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
    // An old title is put in first, so that an Open which left the store alone would be noticed.
    title.SetText("Old title");
    prompts.ChooseFile(FileWith("plain.html", "<P>no title"));
    session.OpenDocument();
    EXPECT_EQ(title.Text(), "");
}

TEST_F(DocumentSessionTest, OpenWritesTheAddressLineWhenAsked) {
    settings.UpAddrChk = 1;
    // With these two off, the line holds only the title of the page just opened and the revision
    // date. The old address text is replaced, not added to.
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

    // A second Open must fall back to the dialog, which shows that the path was used up. The first
    // one showed no prompt, so the dialog is the only entry in the list.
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
    // No caption at all is expected, not even the old one reported again.
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(title.Text(), "Mine");
}

// A PNG renamed .html: a NUL byte in its first 8 KB.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20);

TEST_F(DocumentSessionTest, AFileThatIsNotTextIsAskedAboutAndNoLeavesThePage) {
    const std::string png = FileWith("picture.html", kPng);
    // The first round picks the file in the dialog, the second names it through PendingOpenPath.
    for (const bool named : {false, true}) {
        buffer.SetText("<P>mine");
        session.CurrentFileName = "/docs/mine.html";
        session.Page().Started();
        captions.clear();
        // The list of shown prompts grows over both rounds, so each round counts from here: two
        // more with the dialog and its question, one more with the question alone.
        const std::size_t before = prompts.shown().size();
        if (named) {
            session.PendingOpenPath = png;
        } else {
            prompts.ChooseFile(png);
        }
        prompts.AnswerNo();
        session.OpenDocument();
        ASSERT_EQ(prompts.shown().size(), before + (named ? 1u : 2u)) << named;
        const auto& asked = prompts.shown().back();
        EXPECT_EQ(asked.kind, Kind::YesNo);
        EXPECT_EQ(asked.title, "Quillfen");
        EXPECT_EQ(asked.text, "picture.html does not look like a text file. Open it anyway?");
        EXPECT_EQ(asked.icon, MessageIcon::Question);
        // No is the default, so pressing Enter without reading does not open the file.
        EXPECT_FALSE(asked.yesIsDefault);
        EXPECT_EQ(buffer.Text(), "<P>mine");
        EXPECT_EQ(session.CurrentFileName, "/docs/mine.html");
        EXPECT_EQ(session.PendingOpenPath, "");
        EXPECT_TRUE(captions.empty());
    }

    // Yes opens it byte for byte.
    prompts.ChooseFile(png);
    prompts.AnswerYes();
    session.OpenDocument();
    EXPECT_EQ(buffer.PageBytes(), kPng);
    EXPECT_EQ(session.CurrentFileName, png);
}

// Asked about a named file first, No leaves the page's changes with no save
// question and their recovery copy where it was.
TEST_F(DocumentSessionTest, ANamedFileThatIsNotTextIsAskedAboutBeforeTheSaveQuestion) {
    const std::string png = FileWith("picture.html", kPng);
    buffer.SetText("<P>typed");
    // Marks the page as changed, so a save question would be due if Open went ahead.
    session.Page().Edited();
    session.PendingOpenPath = png;
    prompts.AnswerNo();
    session.OpenDocument();
    EXPECT_EQ(ShownKinds(), std::vector<Kind>{Kind::YesNo});
    EXPECT_EQ(buffer.Text(), "<P>typed");
    EXPECT_FALSE(session.DocumentSaved());

    // Yes, then the save question as for any page.
    session.PendingOpenPath = png;
    prompts.AnswerYes();
    prompts.AnswerNo();
    session.OpenDocument();
    // The list still starts with the question from the first attempt. The second attempt adds the
    // same question, answered Yes, and then the save question, whose No gives up the typed text.
    EXPECT_EQ(ShownKinds(), (std::vector<Kind>{Kind::YesNo, Kind::YesNo, Kind::YesNoCancel}));
    EXPECT_EQ(buffer.PageBytes(), kPng);
}

// Three encodings that must pass as text: UTF-8 with a tab and a form feed, single bytes that are
// not valid UTF-8, and UTF-16 with a byte order mark, whose NUL bytes must not count against it.
// The length of 8 is given because a string built from the literal alone would end at the first
// NUL, after 3 bytes.
TEST_F(DocumentSessionTest, TextIsOpenedWithoutAQuestion) {
    for (const std::string& text :
         {std::string("<P>Caf\xC3\xA9\t\f\r\n"), std::string("<P>Caf\xE9 \x93x\x94\r\n"),
          std::string("\xFF\xFE<\0P\0>\0", 8)}) {
        const std::string path = FileWith("text.html", text);
        session.Page().Started();
        session.PendingOpenPath = path;
        session.OpenDocument();
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_EQ(session.CurrentFileName, path);
    }
}

// True takes the path from PendingOpenPath, false from the Open dialog.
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
    // Stops here when nothing was shown, as back() needs an entry. It is the last prompt that
    // counts: the dialog case has the dialog before the failure message.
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
    // The page has no file name, so Yes at the question opens the Save dialog, which suggests no
    // name either. Cancelling that has to stop the Open as well.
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

// Builds its own session because the hook that tells whether another window holds a page is handed
// over when the session is made. The hook records each path it is asked about and says yes for one
// file.
TEST(DocumentOpen, APageAnotherWindowHoldsIsNotReadHere) {
    TextBuffer buffer;
    Settings settings;
    TitleStore title;
    ScriptedPrompts prompts;
    // The hook refers to this list and to `held`, so both are declared before the session and
    // outlive it.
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
    // The user gave up the changes at the question, yet the text stays, because the Open stops
    // once the chosen page turns out to be held.
    EXPECT_EQ(buffer.Text(), "mine");
    EXPECT_EQ(session.CurrentFileName, "");
    // One entry for each of the two attempts: the hook is asked exactly once per Open, whichever
    // way the path came.
    EXPECT_EQ(asked, (std::vector<std::string>{held, held}));
    EXPECT_TRUE(prompts.Exhausted());
}

}  // namespace
}  // namespace quillfen::testing
