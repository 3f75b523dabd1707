#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Qsci/qsciscintilla.h>

#include <QDeadlineTimer>
#include <QEvent>
#include <QMenu>
#include <QTest>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <vector>

#include "core/editor_buffer.h"
#include "core/recovery_store.h"
#include "document/recovery_keeper.h"
#include "session/document_session.h"
#include "shell/application_fixture.h"
#include "shell/file_change_check.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

// Waits for the condition while the event loop runs, for at most 20 seconds.
bool Eventually(const std::function<bool()>& condition) {
    // Up to 400 rounds of 50 ms make the 20 seconds. The condition is called many times, and once
    // more at the end, so it must be harmless to repeat.
    for (int i = 0; i < 400 && !condition(); ++i) {
        QTest::qWait(50);
    }
    return condition();
}

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// The process id of this run, started at another time: a run that ended.
InstanceId EndedRun() {
    // Only started differs from the current run, so the store must compare more than the process
    // id to see that this owner is gone.
    InstanceId id = InstanceId::Current();
    ++id.started;
    return id;
}

class RecoveryTest : public ApplicationTest {
  protected:
    void SetUp() override { WriteSettings(SettingsLine("", 0, 0)); }

    const std::string& OwnFile() { return app->Recovery().Store().OwnFile(); }
    std::string Kept() {
        RecoveryRecord record;
        std::string text;
        return DecodeRecovery(ReadAll(OwnFile()), record, text) ? text : "<none>";
    }
    void Type(const char* keys) { QTest::keyClicks(&Main().EditorWidget(), keys); }
    DocumentSession& Session() { return app->Session(); }
    std::string Text() { return Main().Editor().Text(); }
    void ChangeOutside(const std::string& bytes) {
        WriteAll(page + ".tmp", bytes);
        ASSERT_EQ(std::rename((page + ".tmp").c_str(), page.c_str()), 0);
    }
    void LeaveBehind(const std::string& onPage, const std::string& text) {
        RecoveryStore ended(recoveryFolder, EndedRun());
        RecoveryRecord record;
        record.page = onPage;
        record.keptAt = 1766222400;
        ASSERT_TRUE(ended.Keep(record, text));
    }
    // What the next start finds once this run has ended.
    std::vector<LeftBehind> EndAndFind(RecoveryStore& next) {
        app.reset();
        return std::move(next.FindLeftBehind().found);
    }
    std::string TextOf(const RecoveryStore& store, const LeftBehind& file) {
        std::string text;
        return store.ReadText(file, text) ? text : "<unreadable>";
    }

    // Opens a big page and types a character; returns the page as it was on
    // disk.
    std::string OpenABigPageAndType() {
        std::string big;
        while (big.size() < (30u << 20)) {
            big += "<P>garden river notes club home start contact family picture</P>\n";
        }
        WriteAll(page, big);
        Start(page);
        FocusEditor();
        Type("x");
        return big;
    }
    // Waits until the copy of the page is being written: the writer's
    // temporary file is there. The write starts after the pause in typing;
    // the loop looks often enough to see the temporary file of a big page.
    bool CopyBeingWritten() {
        const QDeadlineTimer patience(std::chrono::seconds(30));
        while (!patience.hasExpired() && !Writing()) {
            QCoreApplication::processEvents();
        }
        return Writing();
    }
    // The writer's temporary file is there.
    bool Writing() {
        for (const std::string& name : FolderEntries(recoveryFolder)) {
            if (name.starts_with(".quillfen-")) {
                return true;
            }
        }
        return false;
    }

    // Initialised before SetUp runs, so the base class must have set dir by the end of its
    // construction. Only the path is made here; the file exists once a test writes it.
    std::string page = dir + "/index.html";
};

// A caret move changes nothing to keep: on a big page each needless write
// of the file would hold up the keys.
TEST_F(RecoveryTest, MovingTheCaretWritesNothingAgain) {
    Start();
    Type("typed");
    ASSERT_TRUE(Eventually([&] { return Kept() == "typed"; }));
    struct stat kept {};
    ASSERT_EQ(stat(OwnFile().c_str(), &kept), 0);
    QTest::keyClick(&Main().EditorWidget(), Qt::Key_Home);
    QTest::keyClick(&Main().EditorWidget(), Qt::Key_Right);
    // What the end of the pause would write, written now.
    app->KeepRecovery();
    struct stat now {};
    ASSERT_EQ(stat(OwnFile().c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, kept.st_ino) << "the file was written again";
}

// The recovery file names the page the system opened, through links, and
// Open Recent lists it so; the window shows the name the user gave.
TEST_F(RecoveryTest, APageOpenedThroughALinkIsRememberedByItsResolvedPath) {
    const std::string real = std::filesystem::canonical(dir).string() + "/real";
    std::filesystem::create_directories(real + "/sub");
    WriteAll(real + "/page.html", "<P>real</P>");
    WriteAll(dir + "/page.html", "<P>unrelated</P>");
    std::filesystem::create_directory_symlink(real + "/sub", dir + "/lnk");
    const std::string given = dir + "/lnk/../page.html";
    Start(given);
    ASSERT_EQ(Text(), "<P>real</P>");
    EXPECT_EQ(Session().CurrentFileName, given);
    Type("x");
    app->KeepRecovery();
    RecoveryRecord record;
    std::string text;
    ASSERT_TRUE(DecodeRecovery(ReadAll(OwnFile()), record, text));
    EXPECT_EQ(record.page, real + "/page.html");
    std::string recent;
    for (const QAction* action : Main().Item("FMRecent").menu()->actions()) {
        if (action->objectName().isEmpty()) {
            recent += action->text().toStdString() + "\n";
        }
    }
    EXPECT_NE(recent.find(real + "/page.html"), std::string::npos) << recent;
}

// A page just read holds nothing unsaved, even where the load moved the caret
// (which marks it changed): no copy is kept of it, at the pause or at once.
// What changes it afterwards is kept: typing, and the address line the open
// rewrites when the option asks for it.
TEST_F(RecoveryTest, AnOpenedPageIsKeptOnlyOnceItChanges) {
    struct Case {
        const char* name;
        std::string onDisk;
        bool rewrittenByTheOpen;
    };
    const Case cases[] = {
        {"a page without an address line", "<P>on disk</P>", false},
        {"a page whose address line the open rewrites", "<P>on disk</P><ADDRESS>old</ADDRESS>",
         true},
    };
    Start();
    FocusEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(page, c.onDisk);
        Type("typed before");
        prompts.AnswerNo();
        prompts.ChooseFile(page);
        Choose("FMOpen");
        ASSERT_EQ(Session().CurrentFileName, page);
        ASSERT_FALSE(Session().DocumentSaved()) << "the load moved the caret";
        const std::string opened = Text();
        ASSERT_EQ(opened != c.onDisk, c.rewrittenByTheOpen);
        if (c.rewrittenByTheOpen) {
            EXPECT_TRUE(Eventually([&] { return Kept() == opened; }));
        } else {
            QTest::qWait(static_cast<int>(RecoveryKeeper::kPause.count()) + 500);
            EXPECT_FALSE(Exists(OwnFile())) << "written after the pause";
            app->KeepRecovery();
            EXPECT_FALSE(Exists(OwnFile())) << "written at once";
        }
        QTest::keyClick(&Main().EditorWidget(), Qt::Key_Home, Qt::ControlModifier);
        Type("x");
        EXPECT_TRUE(Eventually([&] { return Kept() == "x" + opened; }));
    }
}

// A command that may take long or run out of memory keeps the typing first.
TEST_F(RecoveryTest, CheckPageKeepsTheTypingBeforeItStarts) {
    Start();
    Type("<p>typed");
    Choose("TMCheck");
    EXPECT_EQ(Kept(), "<p>typed") << "kept before the check, without waiting for a pause";
}

TEST_F(RecoveryTest, TypingIsKeptAfterAPauseAndTheSaveRemovesIt) {
    Start();
    Type("typed");
    EXPECT_FALSE(Exists(OwnFile())) << "a key only starts the wait";
    ASSERT_TRUE(Eventually([&] { return Kept() == "typed"; }));

    prompts.ChooseFile(page);
    Choose("FMSaveAs");
    EXPECT_EQ(ReadAll(page), "typed");
    EXPECT_FALSE(Exists(OwnFile()));
    EXPECT_TRUE(Session().DocumentSaved());
}

// The copy of a big page is still being written when the page is saved: the
// file must not come back once the writing ends.
TEST_F(RecoveryTest, ASaveWhileTheCopyIsWrittenLeavesNoFile) {
    const std::string big = OpenABigPageAndType();
    ASSERT_TRUE(CopyBeingWritten());
    Choose("FMSave");
    EXPECT_EQ(ReadAll(page), "x" + big);
    EXPECT_FALSE(Exists(OwnFile()));
    // Once the copy's writing has ended, and its thread's last word has
    // come, the file must still be gone.
    ASSERT_TRUE(Eventually([&] { return !Writing(); }));
    QCoreApplication::sendPostedEvents(&app->Recovery(), QEvent::MetaCall);
    EXPECT_FALSE(Exists(OwnFile()));
}

// Keys typed at both ends of a big page while its copy is written: the file
// holds the page as it was when typing paused, or as it is at the end, never
// a mixture, and after the next pause everything typed.
TEST_F(RecoveryTest, TypingWhileTheCopyIsWrittenKeepsAWholeStateAndLosesNothing) {
    const std::string big = OpenABigPageAndType();
    ASSERT_TRUE(CopyBeingWritten());
    QWidget* editor = &Main().EditorWidget();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    Type("end");
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    Type("top");
    const std::string paused = "x" + big;
    const std::string typed = "topx" + big + "end";
    ASSERT_TRUE(Text() == typed);
    ASSERT_TRUE(Eventually([&] { return !Writing(); }));
    const std::string first = Kept();
    EXPECT_TRUE(first == paused || first == typed) << "the file holds neither state";
    EXPECT_TRUE(Eventually([&] { return Kept() == typed; })) << "typing was lost";
}

// Another program rewrote the page while the copy is written: the reload
// must keep the unsaved text aside all the same.
TEST_F(RecoveryTest, AReloadWhileTheCopyIsWrittenKeepsTheText) {
    const std::string big = OpenABigPageAndType();
    ASSERT_TRUE(CopyBeingWritten());
    ChangeOutside("<P>theirs</P>");
    prompts.AnswerYes();
    app->FileCheck().CheckPage();
    // Compared whole, not printed: the texts are 30 MB.
    ASSERT_TRUE(Text() == "<P>theirs</P>") << "the page was not reloaded";

    RecoveryStore next(recoveryFolder, InstanceId{"cafe", 1, 1});
    const auto found = EndAndFind(next);
    ASSERT_EQ(found.size(), 1u) << "the unsaved text was not kept aside";
    EXPECT_TRUE(next.TextIs(found[0], "x" + big));
}

TEST_F(RecoveryTest, GivingUpTheChangesAtThePromptRemovesTheFile) {
    Start();
    Type("typed");
    app->KeepRecovery();
    ASSERT_EQ(Kept(), "typed") << "the session manager's request writes at once";
    prompts.AnswerNo();
    Choose("FMHtml");
    EXPECT_FALSE(Exists(OwnFile()));

    // The same file is used again for the new page, so its removal at exit is checked apart from
    // the first one.
    Type("more");
    app->KeepRecovery();
    ASSERT_TRUE(Exists(OwnFile()));
    prompts.AnswerNo();
    Choose("FMExit");
    EXPECT_TRUE(app->Ended());
    EXPECT_FALSE(Exists(OwnFile()));
}

// Cancel at the save question (Esc does the same) keeps the page, its
// changed flag and its recovery copy, whichever command asked.
TEST_F(RecoveryTest, CancelAtThePromptKeepsThePageAndItsCopy) {
    WriteAll(page, "on disk");
    Start(page);
    FocusEditor();
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"New Html", [&] { Choose("FMHtml"); }},    {"New Easy Html", [&] { Choose("FMEasy"); }},
        {"Open", [&] { Choose("FMOpen"); }},        {"Exit", [&] { Choose("FMExit"); }},
        {"the close box", [&] { Main().close(); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        Type("a paragraph ");
        app->KeepRecovery();
        const std::string text = Text();
        ASSERT_EQ(Kept(), text);
        prompts.AnswerCancel();
        command();
        EXPECT_EQ(Text(), text);
        EXPECT_FALSE(Session().DocumentSaved());
        EXPECT_EQ(Session().CurrentFileName, page);
        EXPECT_EQ(Kept(), text);
        EXPECT_FALSE(app->Ended());
        EXPECT_TRUE(Main().isVisible());
        EXPECT_EQ(ReadAll(page), "on disk");
    }
    EXPECT_TRUE(prompts.Exhausted());
}

TEST_F(RecoveryTest, TheNextStartOffersTheTextInsteadOfReadingThePageAgain) {
    WriteAll(page, "<TITLE>Disk</TITLE>");
    LeaveBehind(page, "<TITLE>Mine</TITLE> unsaved");
    prompts.AnswerYes();
    Start(page);
    ASSERT_EQ(prompts.shown().size(), 1u) << "no save question, no second read";
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - Recover");
    EXPECT_EQ(Text(), "<TITLE>Mine</TITLE> unsaved");
    EXPECT_EQ(Session().CurrentFileName, page);
    EXPECT_FALSE(Session().DocumentSaved());
    EXPECT_EQ(app->Title().Text(), "Mine");
    EXPECT_EQ(Main().windowTitle(), "Quillfen - index.html");
    EXPECT_EQ(ReadAll(page), "<TITLE>Disk</TITLE>") << "nothing is written by itself";

    Choose("FMSave");
    EXPECT_EQ(ReadAll(page), "<TITLE>Mine</TITLE> unsaved");
    EXPECT_FALSE(Exists(OwnFile()));
}

// A page in Latin-1 is kept as the text typed, with its encoding and line
// end.
TEST_F(RecoveryTest, APageInAnotherEncodingIsKeptAsTyped) {
    WriteAll(page, "<meta charset=iso-8859-1><P>caf\xe9</P>\n");
    Start(page);
    ASSERT_EQ(Session().PageEncoding(), Encoding::Iso8859_1);
    Type("x");
    app->KeepRecovery();
    EXPECT_EQ(Kept(), "x<meta charset=iso-8859-1><P>caf\xc3\xa9</P>\n");
    RecoveryRecord record;
    std::string text;
    ASSERT_TRUE(DecodeRecovery(ReadAll(OwnFile()), record, text));
    EXPECT_EQ(record.format, (PageFormat{Encoding::Iso8859_1, LineEnd::Lf}));
}

// The encoding chosen in the View menu, not the one the page's bytes
// suggest, comes back after a crash; so does a character the encoding
// lacks, as it was typed.
TEST_F(RecoveryTest, TheChosenEncodingComesBackWithTheTextAsTyped) {
    // Shift_JIS bytes that the page's own label calls Windows-1252.
    WriteAll(page, "<meta charset=windows-1252><P>\x82\xa0</P>\r\n");
    Start(page);
    ASSERT_EQ(Session().PageEncoding(), Encoding::Windows1252);
    Choose("VMEncShiftJIS");
    ASSERT_EQ(Session().PageEncoding(), Encoding::ShiftJis);
    FocusEditor();
    editor().SetSelText("\xc3\xa9");
    app->KeepRecovery();
    const std::string typed = Text();
    ASSERT_NE(typed.find("\xe3\x81\x82"), std::string::npos) << "shown as Shift_JIS";
    app.reset();

    prompts.AnswerYes();
    Start(page);
    EXPECT_EQ(Session().PageEncoding(), Encoding::ShiftJis);
    EXPECT_EQ(editor().Format().lineEnd, LineEnd::CrLf);
    EXPECT_EQ(Text(), typed) << "the \xc3\xa9 is no &#233;";
}

TEST_F(RecoveryTest, APageKeptInAnotherEncodingIsRecoveredInIt) {
    const std::string latin1 = "<meta charset=iso-8859-1><P>caf\xe9</P>\n";
    WriteAll(page, latin1);
    LeaveBehind(page, "x" + latin1);
    prompts.AnswerYes();
    Start(page);
    EXPECT_EQ(Text(), "x<meta charset=iso-8859-1><P>caf\xc3\xa9</P>\n");
    EXPECT_EQ(Session().PageEncoding(), Encoding::Iso8859_1);
    EXPECT_EQ(Main().Editor().Format().lineEnd, LineEnd::Lf);
    Choose("FMSave");
    EXPECT_EQ(ReadAll(page), "x" + latin1);
}

TEST_F(RecoveryTest, NoAtStartUpDeletesTheTextAndOpensThePage) {
    WriteAll(page, "<TITLE>Disk</TITLE>");
    LeaveBehind("", "unnamed work");
    prompts.AnswerNo();
    Start(page);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_NE(prompts.shown()[0].text.find("an unnamed page"), std::string::npos);
    EXPECT_EQ(Text(), "<TITLE>Disk</TITLE>");
    EXPECT_FALSE(Exists(OwnFile()));
    RecoveryStore next(recoveryFolder, InstanceId{"cafe", 1, 1});
    EXPECT_TRUE(EndAndFind(next).empty());
}

TEST_F(RecoveryTest, ATerminationSignalKeepsTheTextAndAsksASecondOneEnds) {
    Start();
    Type("unsaved");
    prompts.AnswerYes();
    // The document has no name, so Yes leads on to a file dialog, and that is where the save is
    // cancelled.
    prompts.CancelDialog();
    app->TerminationSignal(SIGTERM);
    EXPECT_EQ(Kept(), "unsaved") << "written at once";
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, "Do you want to save the current document?");
    EXPECT_FALSE(app->Ended()) << "the save was cancelled";
    EXPECT_EQ(endedBySignal, 0);

    // A different signal still counts as the second. It ends the run without a question and leaves
    // the copy for the next start.
    app->TerminationSignal(SIGHUP);
    EXPECT_EQ(endedBySignal, SIGHUP);
    EXPECT_EQ(Kept(), "unsaved");
    EXPECT_EQ(prompts.shown().size(), 2u) << "nothing more is asked";
}

TEST_F(RecoveryTest, ATerminationSignalAnsweredWithNoEndsNormally) {
    Start();
    Type("unsaved");
    prompts.AnswerNo();
    app->TerminationSignal(SIGINT);
    EXPECT_TRUE(app->Ended());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(endedBySignal, 0);
    EXPECT_FALSE(Exists(OwnFile()));
}

TEST_F(RecoveryTest, ASaveOverAPageChangedOutsideAsksFirst) {
    WriteAll(page, "<P>mine</P>");
    Start(page);
    Type("x");
    ChangeOutside("<P>theirs</P>");
    prompts.AnswerNo();
    Choose("FMSave");
    EXPECT_TRUE(Session().SaveAborted);
    EXPECT_EQ(ReadAll(page), "<P>theirs</P>");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Choice);
    EXPECT_EQ(prompts.shown()[0].text, "index.html was changed by another program.");

    // The refusal did not make the outside version the known one, so the next save has to ask
    // again: the second prompt in all.
    prompts.AnswerYes();
    Choose("FMSave");
    EXPECT_EQ(ReadAll(page), Text());
    EXPECT_EQ(prompts.shown().size(), 2u);
}

TEST_F(RecoveryTest, ReloadKeepsTheUnsavedTextForTheNextStart) {
    WriteAll(page, "<P>mine</P>");
    Start(page);
    FocusEditor();
    Type("x");
    const std::string unsaved = Text();
    ChangeOutside("<TITLE>Theirs</TITLE>");
    prompts.AnswerYes();
    app->FileCheck().CheckPage();
    EXPECT_EQ(Text(), "<TITLE>Theirs</TITLE>");
    EXPECT_EQ(app->Title().Text(), "Theirs");
    EXPECT_FALSE(Exists(OwnFile()));
    EXPECT_EQ(prompts.shown().size(), 1u) << "no save question before the reload";

    // The reloaded page is the one the next save compares with.
    Choose("FMSave");
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(ReadAll(page), Text());

    RecoveryStore next(recoveryFolder, InstanceId{"cafe", 1, 1});
    const auto found = EndAndFind(next);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(TextOf(next, found[0]), unsaved);
    EXPECT_EQ(found[0].record.page, page);
}

// The address line a reload rewrites is an unsaved change like any other.
TEST_F(RecoveryTest, TheAddressLineAReloadRewritesIsKept) {
    WriteAll(page, "<P>mine</P>");
    Start(page);
    FocusEditor();
    Type("x");
    const std::string theirs = "<P>theirs</P><ADDRESS>old</ADDRESS>";
    ChangeOutside(theirs);
    prompts.AnswerYes();
    app->FileCheck().CheckPage();
    const std::string reloaded = Text();
    ASSERT_NE(reloaded, theirs) << "the address line was not rewritten";
    ASSERT_EQ(reloaded.find("<P>theirs</P>"), 0u) << "the page was not reloaded";
    EXPECT_TRUE(Eventually([&] { return Kept() == reloaded; }));
}

// A folder put where the page was is told as a deleted page is, once: no
// reload is offered, so no recovery file is kept aside for it.
TEST_F(RecoveryTest, APageReplacedByAFolderIsToldOnce) {
    WriteAll(page, "<P>mine</P>");
    Start(page);
    FocusEditor();
    Type("x");
    const std::string unsaved = Text();
    ASSERT_EQ(std::remove(page.c_str()), 0);
    ASSERT_TRUE(std::filesystem::create_directory(page)) << "a folder where the page was";
    app->FileCheck().CheckPage();
    app->FileCheck().CheckPage();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Inform);
    EXPECT_EQ(prompts.shown()[0].text,
              "index.html was deleted or moved by another program. Save writes it again.");
    EXPECT_EQ(Text(), unsaved);
    EXPECT_FALSE(Session().DocumentSaved());
    RecoveryStore next(recoveryFolder, InstanceId{"cafe", 1, 1});
    EXPECT_LE(EndAndFind(next).size(), 1u) << "no file kept aside";
}

// A save or a copy killed part-way left temporary files; the page's folder
// is cleared of them when the page is next opened, the recovery folder at
// start-up. A file that a running write holds stays.
TEST_F(RecoveryTest, TemporaryFilesOfEndedRunsGo) {
    WriteAll(page, "<P>mine</P>");
    std::filesystem::create_directories(recoveryFolder);
    const std::string besidePage = dir + "/.quillfen-k1ll3d";
    const std::string inRecovery = recoveryFolder + "/.quillfen-k1ll3d";
    const std::string running = dir + "/.quillfen-runnin";
    for (const std::string& file : {besidePage, inRecovery, running}) {
        WriteAll(file, std::string(4096, 'x'));
    }
    const int writing = open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writing, 0);
    ASSERT_EQ(flock(writing, LOCK_EX), 0);
    Start(page);
    EXPECT_FALSE(Exists(besidePage));
    EXPECT_FALSE(Exists(inRecovery));
    EXPECT_TRUE(Exists(running));
    close(writing);
}
// A text taken back stays in this window; the other page the command line
// names opens in a window of its own, with no save question.
TEST_F(RecoveryTest, ARecoveredTextStaysAndTheNamedPageOpensInANewWindow) {
    const std::string other = dir + "/other.html";
    WriteAll(page, "<P>on disk</P>");
    WriteAll(other, "<P>the other page</P>");
    LeaveBehind(page, "<P>typed</P>");
    prompts.AnswerYes();
    Start(other);
    ASSERT_EQ(prompts.shown().size(), 1u) << "no save question";
    EXPECT_EQ(Text(), "<P>typed</P>");
    EXPECT_EQ(Session().CurrentFileName, page);
    EXPECT_FALSE(Session().DocumentSaved());
    EXPECT_EQ(windowPages, std::vector<std::string>{other});
    EXPECT_TRUE(Exists(OwnFile())) << "the recovered text is still kept";
}

}  // namespace
}  // namespace quillfen::testing
