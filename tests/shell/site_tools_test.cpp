/*
 * Covers the Check Page and Update Site commands on a site of three HTML pages and one text file.
 * Check Page must list problems without changing the page, and a jump must bring the line into
 * view. Update Site runs in two passes: a dry run whose dialog asks a question, then the writing
 * and a report. Because these dialogs and the progress windows appear while Choose is still
 * running, their answers are set up beforehand with AnswerSiteReport, WhenShown and
 * CancelProgress, which fill in variables of the waiting test.
 */
#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <map>

#include "core/editor_buffer.h"
#include "shell/application_fixture.h"
#include "shell/window_geometry.h"
#include "support/modal_script.h"
#include "ui/wait_for_wrapping.h"
#include "windows/check_page_dialog.h"
#include "windows/site_update_dialog.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

const std::string kPage =
    "<HTML>\r\n<HEAD>\r\n<TITLE>Home</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<FOO>\r\n"
    "<ADDRESS>old</ADDRESS>\r\n</BODY>\r\n</HTML>";

class SiteToolsTest : public ApplicationTest {
  protected:
    SiteToolsTest() {
        WriteSettings(SettingsLine("Pat Lee", 0));
        QDir().mkpath(QString::fromStdString(site + "/sub"));
        // The extensions differ in length and case on purpose: all three count as pages, while
        // notes.txt below has the same content and must stay untouched.
        for (const char* name : {"/index.html", "/sub/a.htm", "/b.HTML"}) {
            WriteAll(site + name, kPage);
        }
        WriteAll(site + "/notes.txt", kPage);
        for (const char* name : {"/index.html", "/sub/a.htm", "/b.HTML"}) {
            // Indexing the map is enough to add the page with empty bytes. UpdateSite then walks
            // these keys to know which files to read.
            written[name];
        }
    }

    // What Update Site showed: the dry run's list with its question, and the
    // report of what was written.
    struct SiteUpdateShown {
        std::string question;
        std::string planned;
        std::string plan;
        std::string summary;
        std::string report;
    };

    // Yes and No press the dialog's buttons, Escape sends the key.
    enum class Reply { Yes, No, Escape };

    // Chooses Update Site on `folder`, answers its question with `reply` and
    // returns what it showed.
    SiteUpdateShown UpdateSite(const std::string& folder, Reply reply = Reply::Yes) {
        prompts.ChooseFile(folder);
        // Reads the pages again on each call, since an earlier update in the same test may have
        // changed them. AnswerSiteReport compares against these bytes to see that the dry run
        // wrote nothing.
        for (auto& [page, bytes] : written) {
            bytes = ReadAll(site + page);
        }
        SiteUpdateShown shown;
        // The handler keeps a reference to the local shown, so it has to run before this method
        // returns. It does, as Choose comes back only after the dialogs are answered.
        AnswerSiteReport(shown, reply);
        Choose("TMSite");
        return shown;
    }

    // Handles one HTML_SiteReport, told apart by its Question label. With the label it is the dry
    // run's list, and the reply is given; without it, it is the final report, which is read and
    // accepted. Fields of shown that belong to a dialog that never came up stay empty, and the
    // tests rely on that.
    void AnswerSiteReport(SiteUpdateShown& shown, Reply reply) {
        WhenShown<HTML_SiteReport>([this, &shown, reply](HTML_SiteReport* report) {
            const std::string summary = Find<QLabel>(*report, "Summary")->text().toStdString();
            const std::string lines =
                Find<QPlainTextEdit>(*report, "Report")->toPlainText().toStdString();
            // Uses findChild directly because a missing label is a normal outcome here, the mark
            // of the final report.
            const auto* question = report->findChild<QLabel*>("Question");
            if (question == nullptr) {
                shown.summary = summary;
                shown.report = lines;
                report->accept();
                return;
            }
            shown.question = question->text().toStdString();
            shown.planned = summary;
            shown.plan = lines;
            for (const char* page : {"/index.html", "/sub/a.htm", "/b.HTML"}) {
                EXPECT_EQ(ReadAll(site + page), written[page]) << "nothing is written before Yes";
            }
            switch (reply) {
                case Reply::Yes:
                    // Set up again before the click, because accepting the question leads on to
                    // the final report, which needs a handler too. That report has no question, so
                    // the chain ends there. No and Escape set up nothing, as no report may follow
                    // them.
                    AnswerSiteReport(shown, reply);
                    Find<QPushButton>(*report, "Command1")->click();
                    break;
                case Reply::No:
                    Find<QPushButton>(*report, "Command2")->click();
                    break;
                case Reply::Escape:
                    // The key is sent only once the dialog is the active window.
                    report->activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(report));
                    QTest::keyClick(report, Qt::Key_Escape);
                    break;
            }
            // Whatever the reply, the dialog must have closed by now.
            EXPECT_FALSE(report->isVisible());
        });
    }

    // Cancels the progress window that says `label` as soon as it is made,
    // before a page is done.
    void CancelProgress(const QString& label, bool& cancelled, int attemptsLeft = 10000) {
        QTimer::singleShot(0, [this, label, &cancelled, attemptsLeft] {
            for (QProgressDialog* progress : Main().findChildren<QProgressDialog*>()) {
                // The label picks out the pass, and a window already cancelled is passed over.
                if (progress->labelText() == label && !progress->wasCanceled()) {
                    EXPECT_EQ(progress->windowTitle(), "Quillfen - Update Site");
                    progress->cancel();
                    cancelled = true;
                    return;
                }
            }
            if (attemptsLeft > 0) {
                CancelProgress(label, cancelled, attemptsLeft - 1);
            } else {
                ADD_FAILURE() << "no progress window " << label.toStdString();
            }
        });
    }

    // What each page held before Update Site.
    std::map<std::string, std::string> written;
    std::string site = dir + "/site";
};

TEST_F(SiteToolsTest, CheckPageListsTheOpenPagesProblemsAndChangesNothing) {
    Start(site + "/index.html");
    const std::string text = editor().Text();
    Choose("TMCheck");
    HTML_Check* window = app->CheckWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Column 2 holds the message and column 0 the line number as text.
    const auto rows = Find<QTreeWidget>(*window, "Problems")
                          ->findItems("Error: <foo> is not recognized!", Qt::MatchExactly, 2);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->text(0), "6");
    EXPECT_EQ(editor().Text(), text);
    EXPECT_EQ(ReadAll(site + "/index.html"), kPage);
}

// Check Page comes up beside the main window, and a jump to a line far down
// the page brings that line into the editor's view.
TEST_F(SiteToolsTest, CheckPageOpensBesideTheWindowAndEachJumpShowsItsLine) {
    std::string page = "<HTML>\r\n<HEAD><TITLE>Long</TITLE></HEAD>\r\n<BODY>\r\n";
    for (int line = 4; line < 2000; ++line) {
        // Long enough to wrap over several screen lines.
        page += "<P>line " + std::to_string(line) + std::string(40, ' ') +
                "words of a long paragraph that the editor wraps " + std::string(200, 'w') +
                "</P>\r\n";
    }
    page += "<FOO>far</FOO>\r\n</BODY>\r\n</HTML>\r\n";
    WriteAll(site + "/long.html", page);
    Start(site + "/long.html");
    // Narrow at the left of the 800 pixels of the offscreen screen, it
    // leaves room to its right.
    PlaceOuter(Main(), QRect(0, 50, 150, 400));
    Choose("TMCheck");
    HTML_Check* window = app->CheckWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->frameGeometry().intersects(Main().frameGeometry()));
    // QRect::right() is the last column inside the rectangle, so the next free one is right() + 1:
    // a frame 150 wide from 0 ends at 149 and the window starts at 150.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(Main().frameGeometry().right() + 1, 50));

    QsciScintilla& editor = Main().EditorWidget();
    // The view has to start at the top, or the later check could pass without the jump having
    // scrolled.
    ASSERT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0);
    auto* problems = Find<QTreeWidget>(*window, "Problems");
    const auto rows = problems->findItems("Error: <foo> is not recognized!", Qt::MatchExactly, 2);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(rows[0]->text(0), "2000");
    emit problems->itemActivated(rows[0], 0);
    // Still there once the lines before it are wrapped.
    WaitForWrapping(editor);
    // The screen lines of the editor that show the page's line 2000.
    const long first = editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long shown = editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    const long line = editor.SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, 1999);
    EXPECT_LE(first, line);
    EXPECT_LT(line, first + shown) << "screen lines " << first << " to " << first + shown - 1;
}

TEST_F(SiteToolsTest, UpdateSiteWritesEveryPageAndTheOpenOneThroughTheEditor) {
    Start(site + "/index.html");
    Choose("FMSave");
    ASSERT_TRUE(app->Session().DocumentSaved());
    // A new author makes the address line of all three pages out of date, including the page just
    // saved.
    app->CurrentSettings().Author = "Robin Roe";

    const SiteUpdateShown first = UpdateSite(site);
    EXPECT_EQ(first.planned, "3 pages: 3 would change, 0 unchanged, 0 failed; nothing written");
    EXPECT_EQ(first.plan, site + "/b.HTML: would change\n" + site + "/index.html: would change\n" +
                              site + "/sub/a.htm: would change");
    EXPECT_EQ(first.question, "Update the address line of 3 pages?");
    EXPECT_EQ(first.summary, "3 pages: 3 changed, 0 unchanged, 0 failed");
    EXPECT_EQ(first.report, site + "/b.HTML: changed\n" + site + "/index.html: changed\n" + site +
                                "/sub/a.htm: changed");
    ASSERT_GE(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().back().kind, Kind::ChooseFolder);
    EXPECT_EQ(prompts.shown().back().title, "Quillfen - Update Site");
    EXPECT_EQ(prompts.shown().back().text, site) << "it starts in the page's folder";

    // Made of the page's title and the author. The search text stops before the rest of the line,
    // which is left unchecked.
    const std::string line = "<ADDRESS>Home / Robin Roe / ";
    EXPECT_NE(editor().Text().find(line), std::string::npos) << editor().Text();
    // The open page must be the same in the editor and on disk, and still count as saved.
    EXPECT_EQ(ReadAll(site + "/index.html"), editor().Text());
    EXPECT_TRUE(app->Session().DocumentSaved());
    EXPECT_NE(ReadAll(site + "/sub/a.htm").find(line), std::string::npos);
    EXPECT_EQ(ReadAll(site + "/notes.txt"), kPage);

    // Up to date now, the open page included, which stays saved: nothing to
    // ask.
    const SiteUpdateShown again = UpdateSite(site);
    // Nothing would change, so the only dialog is the one without a question and this field was
    // never filled in.
    EXPECT_EQ(again.question, "");
    EXPECT_EQ(again.summary, "3 pages: 0 changed, 3 unchanged, 0 failed");
    EXPECT_TRUE(app->Session().DocumentSaved());

    // With unsaved changes the open page is left to the user.
    ASSERT_TRUE(editor().SetSelStart(3));
    ASSERT_FALSE(app->Session().DocumentSaved());
    const std::string saved = ReadAll(site + "/index.html");
    const std::string shownText = editor().Text();
    app->CurrentSettings().Author = "Sam Sung";
    const SiteUpdateShown third = UpdateSite(site);
    // The question counts only the pages that would be written: 3 found less the 1 skipped. The
    // report still counts all 3.
    EXPECT_EQ(third.question, "Update the address line of 2 pages?");
    EXPECT_EQ(third.summary, "3 pages: 2 changed, 0 unchanged, 0 failed, 1 skipped");
    EXPECT_NE(third.plan.find(site + "/index.html: skipped: it has unsaved changes in the editor"),
              std::string::npos)
        << third.plan;
    EXPECT_NE(
        third.report.find(site + "/index.html: skipped: it has unsaved changes in the editor"),
        std::string::npos)
        << third.report;
    EXPECT_EQ(ReadAll(site + "/index.html"), saved);
    EXPECT_EQ(editor().Text(), shownText);
}

// No, Esc and the close box write nothing and report nothing.
TEST_F(SiteToolsTest, UpdateSiteAnsweredNoWritesNothing) {
    Start(site + "/index.html");
    Choose("FMSave");
    app->CurrentSettings().Author = "Robin Roe";
    const std::string shownText = editor().Text();
    // The open page is read from disk because FMSave has just written it; the other two still hold
    // what the constructor wrote.
    const std::map<std::string, std::string> before = {
        {"/index.html", ReadAll(site + "/index.html")}, {"/sub/a.htm", kPage}, {"/b.HTML", kPage}};
    // Both replies can run on the same site, because the first leaves all three pages out of date
    // for the second.
    for (const Reply reply : {Reply::No, Reply::Escape}) {
        const SiteUpdateShown shown = UpdateSite(site, reply);
        EXPECT_EQ(shown.question, "Update the address line of 3 pages?");
        EXPECT_EQ(shown.summary, "") << "no report follows";
        for (const auto& [page, bytes] : before) {
            EXPECT_EQ(ReadAll(site + page), bytes) << page;
        }
        EXPECT_EQ(editor().Text(), shownText);
        EXPECT_TRUE(app->Session().DocumentSaved());
    }
}

TEST_F(SiteToolsTest, UpdateSiteOfOnePageAsksAboutOnePage) {
    Start();
    const std::string one = dir + "/one";
    QDir().mkpath(QString::fromStdString(one));
    WriteAll(one + "/page.html", kPage);
    prompts.ChooseFile(one);
    std::string question;
    // Takes the question down and then rejects the dialog, so the page must still be as it was.
    WhenShown<HTML_SiteReport>([&](HTML_SiteReport* report) {
        question = Find<QLabel>(*report, "Question")->text().toStdString();
        report->reject();
    });
    Choose("TMSite");
    EXPECT_EQ(question, "Update the address line of 1 page?");
    EXPECT_EQ(ReadAll(one + "/page.html"), kPage);
}

TEST_F(SiteToolsTest, CancelStopsBeforeTheRestOfThePages) {
    // Enough pages that a cancel comes before the work is done: 200 here and the constructor's 3
    // make the 203 in the summary. Starting at 1000 keeps each number at four digits, so p1199 is
    // last by name too.
    for (int i = 0; i < 200; ++i) {
        WriteAll(site + "/sub/p" + std::to_string(1000 + i) + ".html", kPage);
    }
    Start();
    // Cancelled while it finds what would change, it asks nothing.
    prompts.ChooseFile(site);
    bool cancelled = false;
    // Started before Choose, since the timer can fire only while the command is running.
    CancelProgress("Finding what would change…", cancelled);
    Choose("TMSite");
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ReadAll(site + "/index.html"), kPage);

    // Cancelled while it writes, the rest is left.
    prompts.ChooseFile(site);
    std::string summary;
    cancelled = false;
    WhenShown<HTML_SiteReport>([&](HTML_SiteReport* asked) {
        // Both the cancel and the handler for the final report are in place before accept(), which
        // lets the writing begin. The inner handler is set up inside the outer one so that it gets
        // the second dialog and not the question.
        CancelProgress("Updating the address lines…", cancelled);
        WhenShown<HTML_SiteReport>([&](HTML_SiteReport* report) {
            summary = Find<QLabel>(*report, "Summary")->text().toStdString();
            report->accept();
        });
        asked->accept();
    });
    Choose("TMSite");
    EXPECT_TRUE(cancelled);
    EXPECT_NE(summary.find("; cancelled with "), std::string::npos) << summary;
    EXPECT_NE(summary.find(" of 203 pages left"), std::string::npos) << summary;
    // A cancelled run keeps what it has written so far, so the check is on the page that comes
    // last.
    EXPECT_EQ(ReadAll(site + "/sub/p1199.html"), kPage) << "the last page is left as it was";
}

TEST_F(SiteToolsTest, UpdateSiteWithTheAddressLineOffSaysSoAndAsksNothing) {
    // Replaces the settings line from the constructor, and does so before Start.
    WriteSettings("\"\",\"Pat Lee\",1,0,1,0,1,1,1,1,1\r\n");
    Start();
    Choose("TMSite");
    // Exactly one prompt means that not even the folder was asked for.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Inform);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - Update Site");
    EXPECT_EQ(prompts.shown()[0].text,
              "Update Address Line is off in the settings: no page was changed.");
    EXPECT_EQ(ReadAll(site + "/index.html"), kPage);
}

}  // namespace
}  // namespace quillfen::testing
