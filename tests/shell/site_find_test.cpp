/*
 * Drives the Find in Site window through its own widgets, against a small site written to disk for
 * each test. A test starts the application, opens the window from the menu, and lets Run type the
 * text, press a button and wait for searchEnded. A replace also brings up a modal list of pages in
 * the middle of that wait, so a polling timer set up beforehand has to accept it. Results are
 * checked in the window, in the scripted prompts, in the editor and in the files.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include "core/editor_buffer.h"
#include "shell/application_fixture.h"
#include "shell/site_tools.h"
#include "support/modal_script.h"
#include "windows/site_find_window.h"
#include "windows/site_replace_dialog.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

// Looks a child widget up by object name. An ASSERT cannot be used in a function that returns a
// value, so a missing child is recorded as a failure with its name and null is returned.
template <typename T>
T* Find(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class SiteFindTest : public ApplicationTest {
  protected:
    SiteFindTest() {
        // Update Address Line off: opening a page leaves it as it is.
        WriteSettings("\"\",\"\",1,0,1,0,1,1,1,1,1\r\n");
        QDir().mkpath(QString::fromStdString(site + "/sub"));
        WriteAll(site + "/index.html", "<TITLE>Home</TITLE>\r\n<P>old address\r\n");
        WriteAll(site + "/sub/a.html", "<TITLE>A</TITLE>\n<P>text\n<P>the old one, old\n");
        WriteAll(site + "/sub/b.html", "<TITLE>B</TITLE>\n<P>nothing\n");
    }

    HTML_FindSite& Window() {
        Choose("TMFindSite");
        HTML_FindSite* window = app->Site().FindWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // Types the text and presses Find (or Replace), and waits for the end.
    void Run(HTML_FindSite& window, const char* text, const char* button = "FindButton") {
        // The spy is connected before the click, because a search may end while the click is still
        // being handled. In that case the count is already above 0 and there is no later signal to
        // wait for.
        QSignalSpy ended(&window, &HTML_FindSite::searchEnded);
        Find<QLineEdit>(window, "FindText")->setText(QString::fromUtf8(text));
        Find<QPushButton>(window, button)->click();
        ASSERT_TRUE(ended.count() > 0 || ended.wait(20000));
    }

    static QStringList Rows(QListWidget& list) {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i) {
            rows << list.item(i)->text();
        }
        return rows;
    }

    // Built from the base class's dir before the constructor body runs, which already writes pages
    // under it.
    std::string site = dir + "/site";
};

TEST_F(SiteFindTest, ListsTheMatchesAndGoesToOne) {
    Start(site + "/index.html");
    HTML_FindSite& window = Window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Quillfen - Find in Site");
    EXPECT_EQ(Find<QLineEdit>(window, "FolderText")->text().toStdString(), site);
    EXPECT_EQ(Find<QLineEdit>(window, "FindText")->accessibleName(), "Find what");
    Run(window, "old");
    QListWidget& results = *Find<QListWidget>(window, "Results");
    EXPECT_EQ(Rows(results),
              (QStringList{"index.html:2: <P>old address", "sub/a.html:3: <P>the old one, old",
                           "sub/a.html:3: <P>the old one, old"}));
    // The row carries where the match sits in its own text: "sub/a.html:3: " is 14 characters and
    // "<P>the " is 7, so the first match on that line starts at 21 and is 3 long.
    EXPECT_EQ(results.item(1)->data(Qt::UserRole + 10).toInt(),
              int(std::string("sub/a.html:3: <P>the ").size()));
    EXPECT_EQ(results.item(1)->data(Qt::UserRole + 11).toInt(), 3);
    EXPECT_EQ(Find<QLabel>(window, "Status")->text(), "3 matches in 2 pages");

    // Enter on the last row opens its page (the open one has no changes)
    // with the match selected.
    results.setCurrentRow(2);
    results.setFocus();
    QTest::keyClick(&results, Qt::Key_Return);
    EXPECT_EQ(app->Session().CurrentFileName, site + "/sub/a.html");
    const std::string text = editor().Text();
    // Rows 1 and 2 have the same text, so only the position tells them apart: the last row must
    // lead to the second "old" of the line, hence rfind.
    EXPECT_EQ(editor().SelStart(), static_cast<Pos>(text.rfind("old")));
    EXPECT_EQ(editor().SelLength(), 3);
    EXPECT_TRUE(prompts.Exhausted());

    // A pattern that is none says why in the window.
    Find<QCheckBox>(window, "RegexChk")->setChecked(true);
    Find<QLineEdit>(window, "FindText")->setText("(");
    // Clicked directly instead of through Run, since the window must already be idle when the
    // click returns.
    Find<QPushButton>(window, "FindButton")->click();
    EXPECT_FALSE(window.Running());
    EXPECT_FALSE(Find<QLabel>(window, "Status")->text().isEmpty());
}

TEST_F(SiteFindTest, ReplacesTheCheckedPagesAndUndoPutsThemBack) {
    Start(site + "/index.html");
    const std::string index = ReadAll(site + "/index.html");
    const std::string a = ReadAll(site + "/sub/a.html");
    HTML_FindSite& window = Window();
    Find<QLineEdit>(window, "ReplaceText")->setText("new");
    prompts.AnswerYes();
    bool listed = false;
    // The list of pages comes up once the search is done.
    QTimer poll;
    // Run does not return while the modal list is open, so the list is answered from a timer that
    // fires inside that wait. Ticks before the list is up find no HTML_SiteReplace and do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* list = qobject_cast<HTML_SiteReplace*>(QApplication::activeModalWidget());
        if (list == nullptr) {
            return;
        }
        poll.stop();
        QListWidget& pages = *Find<QListWidget>(*list, "Pages");
        EXPECT_EQ(Rows(pages), (QStringList{"index.html (1 match)", "sub/a.html (2 matches)"}));
        listed = true;
        list->accept();
    });
    poll.start(10);
    Run(window, "old", "ReplaceButton");
    // The checks on the list sit in the timer's callback, so this proves that they ran at all.
    EXPECT_TRUE(listed);
    const auto& shown = prompts.shown();
    // Guards the size() - 2 below, which would wrap round to a huge index with fewer than two
    // prompts.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].kind, Kind::YesNo);
    EXPECT_EQ(shown[shown.size() - 2].text, "Replace 3 matches in 2 pages?");
    EXPECT_EQ(shown.back().text, "Replaced 3 matches in 2 pages.");
    EXPECT_EQ(ReadAll(site + "/sub/a.html"), "<TITLE>A</TITLE>\n<P>text\n<P>the new one, new\n");
    // The page open had no changes: it is read again.
    EXPECT_EQ(editor().Text(), "<TITLE>Home</TITLE>\r\n<P>new address\r\n");

    Choose("TMUndoSite");
    EXPECT_EQ(prompts.shown().back().text, "Put back 2 pages.");
    EXPECT_EQ(ReadAll(site + "/index.html"), index);
    EXPECT_EQ(ReadAll(site + "/sub/a.html"), a);
    EXPECT_EQ(editor().Text(), index);
    // The first undo used up what there was to put back, so a second one only says so.
    Choose("TMUndoSite");
    EXPECT_EQ(prompts.shown().back().text, "There is no Replace in Site to undo.");
}

TEST_F(SiteFindTest, TheOpenPageWithChangesIsLeftAlone) {
    Start(site + "/index.html");
    // Leaves the open page with an unsaved change, which keeps its one match out of the count: 3
    // matches less 1 gives 2, in 1 page.
    editor().SetSelText("x");
    HTML_FindSite& window = Window();
    Find<QLineEdit>(window, "ReplaceText")->setText("new");
    prompts.AnswerYes();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* list = qobject_cast<HTML_SiteReplace*>(QApplication::activeModalWidget())) {
            poll.stop();
            list->accept();
        }
    });
    poll.start(10);
    Run(window, "old", "ReplaceButton");
    EXPECT_EQ(prompts.shown().back().text,
              "Replaced 2 matches in 1 page.\n\nLeft as they were:\n"
              "index.html: open with unsaved changes");
    EXPECT_EQ(ReadAll(site + "/index.html"), "<TITLE>Home</TITLE>\r\n<P>old address\r\n");
    EXPECT_EQ(editor().Text().substr(0, 1), "x");
}

}  // namespace
}  // namespace quillfen::testing
