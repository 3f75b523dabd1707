/*
 * Checks the New, Open, Save, Save As and exit commands of a session through their visible
 * effects: the text in the buffer, the bytes on disk, the captions set, the prompts shown and the
 * flags SaveAborted and DocumentSaved(). Tests set CurrentFileName directly to stand for a named
 * page, which loads nothing, so the buffer and the file can differ on purpose. Commands that would
 * drop changes ask first, and the answer decides whether a save, a dialog or nothing follows. The
 * later tests cover rewriting the address line during a save, and a table of exit cases closes the
 * set.
 */
#include "session/document_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/document_session_fixture.h"

namespace quillfen::testing {
namespace {

// Only the forward slash separates folders: a path with backslashes comes back whole, and one that
// ends in a slash has an empty title.
TEST_F(DocumentSessionTest, FileTitleIsThePartAfterTheLastSlash) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/pat/docs/page.htm", "page.htm"},
        {"page.htm", "page.htm"},
        {"", ""},
        {"/home/pat/docs/", ""},
        {"C:\\docs\\page.htm", "C:\\docs\\page.htm"},
    };
    for (const auto& [name, expected] : cases) {
        session.CurrentFileName = name;
        EXPECT_EQ(session.FileTitle(), expected) << name;
    }
}

TEST_F(DocumentSessionTest, KeysAndCaretMovesMarkTheDocumentModified) {
    buffer.PressKey();
    EXPECT_FALSE(session.DocumentSaved());
    // Clears the changed flag that the key press set, so the second check shows that inserting
    // text marks the document without any key event.
    session.Page().Started();
    buffer.SetSelText("x");
    EXPECT_FALSE(session.DocumentSaved());
}

// Cancel at the save question, or Esc, stops the command that asked: the
// page, its name and its changed flag stay, and nothing else is asked.
TEST_F(DocumentSessionTest, CancelAtTheSaveQuestionStopsEveryCommandThatAsks) {
    const std::string other = MakeTempDir() + "/other.html";
    WriteAll(other, "other page");
    // Each entry runs one command that must ask before it replaces or leaves the page. They share
    // one session, so the loop sets up the name, text and changed flag afresh for each.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"New Html", [&] { session.NewDocument(false); }},
        {"New Easy Html", [&] { session.NewDocument(true); }},
        {"Open", [&] { session.OpenDocument(); }},
        {"a named page (drop, Open Recent, a site result)",
         [&] {
             // A pending path makes OpenDocument load that file instead of showing its dialog. It
             // is cleared afterwards so that it can't steer a later command.
             session.PendingOpenPath = other;
             session.OpenDocument();
             session.PendingOpenPath.clear();
         }},
        {"Exit", [&] { session.QuerySaveChanges(); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        session.CurrentFileName = "/somewhere/page.html";
        buffer.SetText("typed paragraph");
        // SetText alone is not relied on to mark the page changed; without a change the command
        // would ask nothing and the scripted Cancel would be left over.
        Type("!");
        const std::string text = buffer.Text();
        prompts.AnswerCancel();
        // The prompts of earlier commands stay in the list, so the check counts from here: exactly
        // one more prompt, the question itself.
        const std::size_t before = prompts.shown().size();
        command();
        EXPECT_TRUE(session.SaveAborted);
        ASSERT_EQ(prompts.shown().size(), before + 1);
        ExpectSaveQuestion(prompts.shown().back());
        EXPECT_EQ(buffer.Text(), text);
        EXPECT_FALSE(session.DocumentSaved());
        EXPECT_EQ(session.CurrentFileName, "/somewhere/page.html");
        EXPECT_EQ(easyPagesShown, 0);
    }
    // An answer left in the script would mean that one of the commands never asked.
    EXPECT_TRUE(prompts.Exhausted());
}

TEST_F(DocumentSessionTest, NewHtmlOnUnchangedDocumentGivesTheBlankPage) {
    session.CurrentFileName = "/somewhere/old.html";
    session.NewDocument(false);
    EXPECT_TRUE(prompts.shown().empty()) << "nothing to save, nothing asked";
    EXPECT_EQ(buffer.Text(), kBlankPage);
    // Pins the constant as well as the page, so an edit to kBlankPage that alters its length fails
    // here. Each CR LF counts as two of the 99 bytes.
    EXPECT_EQ(buffer.Text().size(), 99u);
    EXPECT_EQ(session.CurrentFileName, "");
    // DialogFileName gets a suggested name while CurrentFileName stays empty; the empty one is
    // what marks the page as unnamed.
    EXPECT_EQ(session.DialogFileName, "New Document.html");
    EXPECT_EQ(captions, std::vector<std::string>{"Quillfen - New Document"});
    // A new page counts as unsaved from the start, although the user has typed nothing yet.
    EXPECT_FALSE(session.DocumentSaved());
    // The title store follows the new page's TITLE element, which holds a single space.
    EXPECT_EQ(title.Text(), " ");
}

TEST_F(DocumentSessionTest, NewHtmlWritesTheAddressLineWhenAsked) {
    // The email and date settings keep their defaults here, and the expected line carries both
    // parts. No title is set, and the line starts with the author, unlike the \"Home Page / Pat
    // Lee\" line in the save tests.
    settings.UpAddrChk = 1;
    session.NewDocument(false);
    EXPECT_EQ(buffer.Text(),
              "<HTML>\r\n<HEAD>\r\n<TITLE> </TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n\r\n<HR>\r\n"
              "<ADDRESS>Pat Lee / <A HREF=\"mailto:pat@example.org\"> pat@example.org </A> / "
              "Revised Friday, December 20, 1996</ADDRESS>\r\n</BODY>\r\n</HTML>");
}

TEST_F(DocumentSessionTest, EasyNewBuildsThePageInTheCreatePageWindow) {
    session.CurrentFileName = "/somewhere/old.html";
    session.NewDocument(true);
    EXPECT_EQ(easyPagesShown, 1);
    EXPECT_EQ(buffer.Text(), easyPageText);
    // The title is taken from the text that the window left in the buffer, so it has to be read
    // after the hook returns.
    EXPECT_EQ(title.Text(), "Easy");
    EXPECT_EQ(session.CurrentFileName, "");
    EXPECT_FALSE(session.DocumentSaved());
    EXPECT_EQ(captions, std::vector<std::string>{"Quillfen - New Document"});
}

TEST_F(DocumentSessionTest, CancelledEasyPageStillMakesTheTextANewDocument) {
    buffer.SetText("<TITLE>Kept</TITLE>");
    session.CurrentFileName = "/somewhere/old.html";
    // Clears the changed flag left by setting the text, since no answer is scripted and a save
    // question would have none to take.
    session.Page().Started();
    easyPageText.clear();
    session.NewDocument(true);
    EXPECT_EQ(buffer.Text(), "<TITLE>Kept</TITLE>");
    EXPECT_EQ(title.Text(), "Kept");
    // The page loses its old name even though its text stayed, so a later Save asks for a name
    // instead of overwriting old.html.
    EXPECT_EQ(session.CurrentFileName, "");
    EXPECT_FALSE(session.DocumentSaved());
}

TEST_F(DocumentSessionTest, NewAnsweredNoDiscardsTheChanges) {
    Type("draft");
    prompts.AnswerNo();
    session.NewDocument(false);
    ASSERT_EQ(prompts.shown().size(), 1u);
    ExpectSaveQuestion(prompts.shown()[0]);
    // No lets the command go on, unlike Cancel; SaveAborted is what callers use to tell the two
    // apart.
    EXPECT_FALSE(session.SaveAborted);
    EXPECT_EQ(buffer.Text(), kBlankPage);
}

TEST_F(DocumentSessionTest, NewAnsweredYesSavesTheUnnamedDocumentFirst) {
    const std::string path = MakeTempDir() + "/draft.html";
    Type("draft");
    prompts.AnswerYes();
    prompts.ChooseFile(path);
    session.NewDocument(false);
    // The order matters: the question comes first, and the dialog follows only because the page
    // has no name.
    ASSERT_EQ(ShownKinds(), (std::vector<Kind>{Kind::YesNoCancel, Kind::SaveDialog}));
    ExpectDialog(prompts.shown()[1], Kind::SaveDialog, "Save HTML File", "");
    // The file holds the draft and not the blank page, so the write took place before New replaced
    // the buffer.
    EXPECT_EQ(ReadAll(path), "draft");
    EXPECT_EQ(buffer.Text(), kBlankPage);
    // The saved page gets its caption before the new page does, so both show up in this order.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Quillfen - draft.html", "Quillfen - New Document"}));
}

TEST_F(DocumentSessionTest, SaveOfAnUnnamedDocumentAsksForANameStartingEmpty) {
    session.NewDocument(false);
    const std::string path = MakeTempDir() + "/page.html";
    prompts.ChooseFile(path);
    // The first argument asks for the Save dialog. Passing whether the name is empty gives the
    // behavior of plain Save: a dialog for an unnamed page, a direct write for a named one.
    session.SaveDocument(session.CurrentFileName.empty());
    ASSERT_EQ(prompts.shown().size(), 1u);
    // New suggested \"New Document.html\" in DialogFileName, yet the dialog still starts from the
    // empty CurrentFileName.
    ExpectDialog(prompts.shown()[0], Kind::SaveDialog, "Save HTML File", "");
    EXPECT_EQ(ReadAll(path), kBlankPage);
    EXPECT_EQ(session.CurrentFileName, path);
    EXPECT_EQ(session.DialogFileName, path);
    EXPECT_TRUE(session.DocumentSaved());
}

TEST_F(DocumentSessionTest, SaveOfANamedDocumentWritesAtOnceAndCountsAsSaved) {
    const std::string path = FileWith("page.html", "old");
    session.CurrentFileName = path;
    // The buffer was empty, as naming the page doesn't load the file, so \"new \" is the whole
    // text and replaces \"old\" completely.
    Type("new ");
    session.SaveDocument(session.CurrentFileName.empty());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(ReadAll(path), "new ");
    EXPECT_TRUE(session.DocumentSaved()) << "a successful write leaves nothing unsaved";
    EXPECT_EQ(captions, std::vector<std::string>{"Quillfen - page.html"});
    // New doubles as a probe of the changed flag: had the save left it set, the question would
    // appear here.
    session.NewDocument(false);
    EXPECT_TRUE(prompts.shown().empty()) << "no question after a save";
}

TEST_F(DocumentSessionTest, SaveAsWritesUnderTheNewName) {
    const std::string oldPath = FileWith("old.html", "old");
    const std::string newPath = MakeTempDir() + "/new.html";
    session.CurrentFileName = oldPath;
    Type("text");
    prompts.ChooseFile(newPath);
    session.SaveDocument(true);
    ASSERT_EQ(prompts.shown().size(), 1u);
    // Save As offers the present full path as the starting name, and the old file keeps its
    // content because only the chosen path is written.
    ExpectDialog(prompts.shown()[0], Kind::SaveDialog, "Save HTML File", oldPath);
    EXPECT_EQ(ReadAll(newPath), "text");
    EXPECT_EQ(ReadAll(oldPath), "old");
    EXPECT_EQ(session.CurrentFileName, newPath);
    EXPECT_EQ(captions, std::vector<std::string>{"Quillfen - new.html"});
    EXPECT_TRUE(session.DocumentSaved());
    EXPECT_FALSE(session.SaveAborted);
}

TEST_F(DocumentSessionTest, CancelledSaveAsChangesNothingAndSaysNothing) {
    session.CurrentFileName = "/docs/old.html";
    Type("text");
    prompts.CancelDialog();
    session.SaveDocument(true);
    EXPECT_EQ(ShownKinds(), std::vector<Kind>{Kind::SaveDialog});
    // A cancelled dialog raises the same flag as a cancelled question, so a caller such as exit
    // has one thing to check. No message is shown, since the user chose this.
    EXPECT_TRUE(session.SaveAborted);
    EXPECT_EQ(session.CurrentFileName, "/docs/old.html");
    EXPECT_TRUE(captions.empty());
    EXPECT_FALSE(session.DocumentSaved());
}

TEST_F(DocumentSessionTest, FailedSaveAsIsReportedAndKeepsTheOldNameAndModifiedState) {
    const std::string oldPath = FileWith("old.html", "old");
    // The parent folder doesn't exist, so the file can't be created and the write fails after the
    // dialog has already returned a name.
    const std::string badPath = MakeTempDir() + "/no such folder/new.html";
    session.CurrentFileName = oldPath;
    Type("text");
    prompts.ChooseFile(badPath);
    session.SaveDocument(true);
    ASSERT_EQ(ShownKinds(), (std::vector<Kind>{Kind::SaveDialog, Kind::Inform}));
    ExpectFailureMessage(prompts.shown()[1], "save", badPath);
    EXPECT_TRUE(session.SaveAborted);
    // The chosen name is adopted only once the write has succeeded. Had it been taken earlier, the
    // next Save would go to a path that never worked.
    EXPECT_EQ(session.CurrentFileName, oldPath);
    EXPECT_TRUE(captions.empty());
    EXPECT_FALSE(session.DocumentSaved()) << "nothing was written";
    EXPECT_EQ(ReadAll(oldPath), "old");
}

TEST_F(DocumentSessionTest, FailedSaveWithoutDialogIsReported) {
    const std::string badPath = MakeTempDir() + "/gone/page.html";
    session.CurrentFileName = badPath;
    Type("text");
    session.SaveDocument(false);
    // Without a dialog the failure message is the only prompt, and the page stays modified so that
    // the text isn't lost by a later command that trusts the flag.
    ASSERT_EQ(prompts.shown().size(), 1u);
    ExpectFailureMessage(prompts.shown()[0], "save", badPath);
    EXPECT_TRUE(session.SaveAborted);
    EXPECT_FALSE(session.DocumentSaved());
    EXPECT_TRUE(captions.empty());
}

TEST_F(DocumentSessionTest, SaveWritesTheAddressLineFirstAndStillCountsAsSaved) {
    settings.UpAddrChk = 1;
    // With the email and date parts off, the line is just title and author: \"old\" becomes \"Home
    // Page / Pat Lee\".
    settings.EmailChk = 0;
    settings.RDateChk = 0;
    buffer.SetText("<ADDRESS>old</ADDRESS>");
    title.SetText("Home Page");
    const std::string path = MakeTempDir() + "/page.html";
    prompts.ChooseFile(path);
    session.SaveDocument(true);
    EXPECT_EQ(ReadAll(path), "<ADDRESS>Home Page / Pat Lee</ADDRESS>");
    // Rewriting the line changes the text during the save, so the page must be marked saved after
    // that change and not before it.
    EXPECT_TRUE(session.DocumentSaved());
}

// Ctrl+S of a named page rewrites its address line while the page is being
// written: the file holds the new line, also when it is the line the page
// held already, and the page counts as saved. When another program changed
// the file, the line is rewritten first, before the question, as it always
// was, and stays rewritten after Cancel.
TEST_F(DocumentSessionTest, SaveInTheBackgroundWritesTheAddressLine) {
    settings.UpAddrChk = 1;
    settings.EmailChk = 0;
    settings.RDateChk = 0;
    title.SetText("Home Page");
    const std::string path = FileWith("page.html", "old");
    // Tells the watch about the file by hand, because this test sets CurrentFileName directly and
    // never goes through OpenDocument.
    session.Page().Watch().Remember(path);
    session.CurrentFileName = path;
    buffer.SetText("<P>x</P><ADDRESS>old</ADDRESS>");
    // The first round replaces \"old\" with the new line; the second finds that line already in
    // place and must still write the typed change.
    for (int save = 0; save < 2; ++save) {
        Type("!");
        session.SaveDocument(false, /*inBackground=*/true);
        // The save may still be running when SaveDocument returns, so it has to be finished before
        // the file and the saved flag are looked at.
        session.Page().FinishWrite();
        EXPECT_EQ(ReadAll(path), buffer.Text()) << save;
        EXPECT_NE(buffer.Text().find("<ADDRESS>Home Page / Pat Lee</ADDRESS>"), std::string::npos);
        EXPECT_TRUE(session.DocumentSaved()) << save;
    }
    // Renaming a second file over the page swaps its content in one step, the way another
    // program's save can.
    WriteAll(path + ".new", "theirs");
    ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
    // A new title makes the next address line differ from the present one; otherwise the buffer
    // couldn't show whether it was rewritten before the question.
    title.SetText("Other");
    prompts.AnswerNo();
    session.SaveDocument(false, /*inBackground=*/true);
    // No at this question means not to overwrite: the other program's content stays on disk and
    // the save counts as aborted.
    EXPECT_TRUE(session.SaveAborted);
    EXPECT_EQ(ReadAll(path), "theirs");
    EXPECT_NE(buffer.Text().find("<ADDRESS>Other / Pat Lee</ADDRESS>"), std::string::npos);
    EXPECT_TRUE(prompts.Exhausted());
}

// Writing the address line keeps the caret and the selection on the text they
// were on, and it still marks the document changed, as assigning the text
// does: unless the caret stands at the very start, as after New or Open.
TEST_F(DocumentSessionTest, AddressLineKeepsTheCaretAndMarksTheDocumentChanged) {
    settings.UpAddrChk = 1;
    title.SetText("Home");
    const std::string page = "<BODY>\r\n<P>text\r\n<ADDRESS>old</ADDRESS>\r\n</BODY>";
    // The cases put the selection before the address line, after it, and at the very start.
    // \"text\" begins at 11 and stays there, while \"</BODY>\" begins at 41 and has to move right
    // by as much as the line grows.
    const struct {
        const char* selected;
        bool saved;  // DocumentSaved() afterwards, when it was true before
    } cases[] = {{"text", false}, {"</BODY>", false}, {"", true}};
    for (const auto& c : cases) {
        buffer.SetText(page);
        ASSERT_TRUE(
            buffer.SetSelStart(c.selected[0] ? static_cast<Pos>(page.find(c.selected)) : 0));
        ASSERT_TRUE(buffer.SetSelLength(static_cast<Pos>(std::string(c.selected).size())));
        // Setting the text and moving the caret can mark the page changed, so the flag is cleared
        // last, right before the call under test.
        session.Page().Started();
        session.UpdateAddressLine();
        EXPECT_NE(buffer.Text().find("<ADDRESS>Home / Pat Lee / "), std::string::npos);
        EXPECT_EQ(buffer.SelText(), c.selected);
        EXPECT_EQ(session.DocumentSaved(), c.saved) << c.selected;
    }
    buffer.SetText(page);
    ASSERT_TRUE(buffer.SetSelStart(page.find("text")));
    session.CurrentFileName = MakeTempDir() + "/page.html";
    session.SaveDocument(false);
    // Save rewrites the line on its own path, so the caret is checked there too: it stays at 11.
    EXPECT_EQ(buffer.SelStart(), static_cast<Pos>(page.find("text"))) << "after Save";
}

// What exit runs: the question, then a look at SaveAborted to decide whether to stay.
struct ExitCase {
    const char* name;
    bool modified;
    // With a name, Yes writes straight to the file; without one it goes through the Save dialog.
    bool named;
    std::optional<bool> answerYes;          // none: no question expected
    std::optional<bool> dialogChoosesFile;  // none: no Save dialog expected
    bool folderGone;                        // the write fails
    bool expectAborted;
    // The prompts in the order they must appear; empty when exit asks nothing.
    std::vector<Kind> expectShown;
};

// The case as the test's name shows it.
void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs each case on its own fixture object, so no prompt, name or changed flag carries over from
// one case to the next.
class ExitSequence : public DocumentSessionTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitSequence, DecidesWhetherToStay) {
    const ExitCase& c = GetParam();
    const std::string folder = MakeTempDir();
    // The \"gone\" folder is never created, so a write to this path fails.
    const std::string path = folder + (c.folderGone ? "/gone/page.html" : "/page.html");
    if (c.named) {
        session.CurrentFileName = path;
    }
    if (c.modified) {
        Type("edited");
    }
    if (c.answerYes) {
        *c.answerYes ? prompts.AnswerYes() : prompts.AnswerNo();
    }
    if (c.dialogChoosesFile) {
        *c.dialogChoosesFile ? prompts.ChooseFile(path) : prompts.CancelDialog();
    }
    // QuerySaveChanges has to reset the flag itself. The Unchanged case depends on it most:
    // nothing is asked there, yet the flag must end up false.
    session.SaveAborted = true;  // left over from an earlier attempt

    session.QuerySaveChanges();

    EXPECT_EQ(session.SaveAborted, c.expectAborted);
    EXPECT_EQ(ShownKinds(), c.expectShown);
    EXPECT_TRUE(prompts.Exhausted());
    if (c.answerYes) {
        ExpectSaveQuestion(prompts.shown()[0]);
    }
    // A file is expected only after Yes and a completed save. A missing answer counts as no, and
    // an aborted case leaves no file, which ReadAll reports as \"<missing>\".
    const bool written = c.answerYes.value_or(false) && !c.expectAborted;
    EXPECT_EQ(ReadAll(path), written ? "edited" : "<missing>");
}

// Values follow the field order of ExitCase, so the two bools before the prompt list are
// folderGone and expectAborted. YesNamedWriteFails has both true: Yes is answered, the write
// fails, a message follows the question, and exit must stay. The last argument names each test
// after its case, so those names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitSequence,
    ::testing::Values(
        ExitCase{"Unchanged", false, true, std::nullopt, std::nullopt, false, false, {}},
        ExitCase{"AnsweredNo", true, true, false, std::nullopt, false, false, {Kind::YesNoCancel}},
        ExitCase{
            "YesNamedSaves", true, true, true, std::nullopt, false, false, {Kind::YesNoCancel}},
        ExitCase{"YesUnnamedSavesThroughDialog",
                 true,
                 false,
                 true,
                 true,
                 false,
                 false,
                 {Kind::YesNoCancel, Kind::SaveDialog}},
        ExitCase{"YesUnnamedDialogCancelled",
                 true,
                 false,
                 true,
                 false,
                 false,
                 true,
                 {Kind::YesNoCancel, Kind::SaveDialog}},
        ExitCase{"YesNamedWriteFails",
                 true,
                 true,
                 true,
                 std::nullopt,
                 true,
                 true,
                 {Kind::YesNoCancel, Kind::Inform}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillfen::testing
