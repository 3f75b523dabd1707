/*
 * Checks the site link report on two pages that hold one good local link, one broken local link
 * and one remote link. CheckLinks scripts the folder answer, chooses the menu command and returns
 * the window with its Broken and Remote lists. Going to a row must open the row's page at the
 * link, with the save question first if the open page has changes. A cancelled folder question
 * must leave no window at all.
 */
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include "core/editor_buffer.h"
#include "shell/application_fixture.h"
#include "shell/site_tools.h"
#include "windows/site_links_window.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

template <typename T>
T* Find(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class SiteLinksTest : public ApplicationTest {
  protected:
    SiteLinksTest() {
        // Update Address Line off: opening a page leaves it as it is.
        WriteSettings("\"\",\"\",1,0,1,0,1,1,1,1,1\r\n");
        QDir().mkpath(QString::fromStdString(site + "/sub"));
        WriteAll(site + "/index.html", "<TITLE>Home</TITLE>\r\n<A HREF=\"sub/a.html\">a</A>\r\n");
        WriteAll(site + "/sub/a.html",
                 "<TITLE>A</TITLE>\r\n<P>text\r\n<A HREF=\"../gone.html\">gone</A>\r\n"
                 "<A HREF=\"https://example.org/\">web</A>\r\n");
    }

    HTML_SiteLinks& CheckLinks() {
        // The answer has to be queued before the command is chosen, because the folder question
        // comes up while Choose runs.
        prompts.ChooseFile(site);
        Choose("TMCheckLinks");
        HTML_SiteLinks* window = app->Site().LinksWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    static QStringList Rows(QListWidget& list) {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i) {
            rows << list.item(i)->text();
        }
        return rows;
    }

    std::string site = dir + "/site";
};

TEST_F(SiteLinksTest, ListsTheBrokenAndTheRemoteLinksAndGoesToARow) {
    Start(site + "/index.html");
    HTML_SiteLinks& window = CheckLinks();
    ASSERT_EQ(prompts.shown().back().kind, Kind::ChooseFolder);
    EXPECT_EQ(prompts.shown().back().title, "Quillfen - Check Site Links");
    // The page's own folder is where the question starts.
    EXPECT_EQ(prompts.shown().back().text, site);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Quillfen - Check Site Links");
    // The two local links are sub/a.html, which exists, and ../gone.html, which does not. The
    // https link is counted apart and not looked up.
    EXPECT_EQ(Find<QLabel>(window, "Summary")->text(),
              "2 pages, 2 local links: 1 broken; 1 remote link not fetched");
    QListWidget& broken = *Find<QListWidget>(window, "Broken");
    EXPECT_EQ(Rows(broken),
              QStringList{"sub/a.html:3: ../gone.html \u2014 no such file or folder"});
    EXPECT_EQ(Rows(*Find<QListWidget>(window, "Remote")),
              QStringList{"sub/a.html:4: https://example.org/"});
    EXPECT_EQ(Find<QTabWidget>(window, "Lists")->tabText(0), "&Broken (1)");
    EXPECT_EQ(broken.accessibleName(), "Broken (1)");

    // The page open has changes: the save question comes first.
    editor().SetSelText("x");
    prompts.AnswerNo();
    broken.setCurrentRow(0);
    QTest::keyClick(&broken, Qt::Key_Return);
    EXPECT_EQ(prompts.shown().back().kind, Kind::YesNoCancel) << "the save question";
    ;
    EXPECT_EQ(app->Session().CurrentFileName, site + "/sub/a.html");
    // Taken after the jump, so this is the text of sub/a.html, and the positions below are offsets
    // in that page.
    const std::string text = editor().Text();
    EXPECT_EQ(editor().SelStart(), static_cast<Pos>(text.find("<A HREF=\"../gone")));
    // The page as written has no x in it, so finding one would mean the edit was saved in spite of
    // the No.
    EXPECT_EQ(ReadAll(site + "/index.html").find('x'), std::string::npos);

    // The remote list goes to its line as well; the page open stays open.
    QListWidget& remote = *Find<QListWidget>(window, "Remote");
    remote.setCurrentRow(0);
    // The same page is still open and unchanged, so the text taken above still serves to find the
    // link's position.
    emit remote.itemActivated(remote.item(0));
    EXPECT_EQ(editor().SelStart(), static_cast<Pos>(text.find("<A HREF=\"https")));
    EXPECT_TRUE(prompts.Exhausted());
}

TEST_F(SiteLinksTest, CancellingTheFolderChecksNothing) {
    Start();
    prompts.CancelDialog();
    Choose("TMCheckLinks");
    // The window is made only when a folder was chosen, so null shows that the command stopped at
    // the question.
    EXPECT_EQ(app->Site().LinksWindow(), nullptr);
}

}  // namespace
}  // namespace quillfen::testing
