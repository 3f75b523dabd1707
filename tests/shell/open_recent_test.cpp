/*
 * Drives the Open Recent list through the whole program: pages enter it by Open, Save As or a
 * drop, and the tests read it back from the menu and from the preferences file. The prompts are
 * scripted, so each answer has to be queued before the command that asks for it. The later tests
 * check that other ways of opening a page ask the same questions as Open, and that a list written
 * by another window is merged and not lost.
 */
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "settings/preferences.h"
#include "shell/application_fixture.h"
#include "shell/editor_commands.h"
#include "shell/site_tools.h"

namespace quillfen::testing {
namespace {

class OpenRecentTest : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        Start();
    }
    // Puts the name into the page's text, so a test can tell from the editor alone which page is
    // open.
    std::string Page(const std::string& name) {
        const std::string path = dir + "/" + name;
        WriteAll(path, "<P>" + name + "</P>");
        return path;
    }
    // The assertion ends only this helper, not the test that called it.
    void Open(const std::string& path) {
        prompts.ChooseFile(path);
        Choose("FMOpen");
        ASSERT_EQ(editor().Text(), ReadAll(path));
    }
    // The Open Recent entries, top to bottom: the menu's unnamed items.
    std::vector<QAction*> EntryActions() {
        std::vector<QAction*> entries;
        for (QAction* action : Main().Item("FMRecent").menu()->actions()) {
            if (action->objectName().isEmpty()) {
                entries.push_back(action);
            }
        }
        return entries;
    }
    // Their captions, as shown.
    std::vector<std::string> Entries() {
        std::vector<std::string> captions;
        for (const QAction* action : EntryActions()) {
            captions.push_back(action->text().toStdString());
        }
        return captions;
    }
    // Fetches the actions anew on each call, because opening a page changes the list. The index
    // counts from 0 while the captions count from 1: Entry(1) is the one captioned "&2".
    QAction* Entry(std::size_t index) {
        const std::vector<QAction*> entries = EntryActions();
        return index < entries.size() ? entries[index] : nullptr;
    }
};

TEST_F(OpenRecentTest, PagesOpenedOrSavedNewestFirstAtMostEight) {
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(Main().Item("FMRecentClear").isEnabled());
    const std::string a = Page("a.html");
    const std::string b = Page("b.html");
    Open(a);
    Open(b);
    prompts.ChooseFile(dir + "/saved.html");
    Choose("FMSaveAs");
    // Opening a again moves its entry to the top and adds no second one: b, a becomes saved, b, a
    // and then a, saved, b.
    Open(a);
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"&1 " + a, "&2 " + dir + "/saved.html", "&3 " + b}));
    EXPECT_TRUE(Main().Item("FMRecentSep").isVisible());
    // With the three already listed, nine more pages make twelve. The newest eight are p8 down to
    // p1, so p0 and the three older ones fall off the end.
    for (int i = 0; i < 9; ++i) {
        Open(Page("p" + std::to_string(i) + ".html"));
    }
    ASSERT_EQ(Entries().size(), 8u);
    EXPECT_EQ(Entries().front(), "&1 " + dir + "/p8.html");
    EXPECT_EQ(Entries().back(), "&8 " + dir + "/p1.html");

    Choose("FMRecentClear");
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(Main().Item("FMRecentSep").isVisible());
    // The file is read after this call, so the clearing has to reach the disk and not just the
    // menu.
    app->Editing().SavedPreferences();
    EXPECT_TRUE(LoadPreferences(PreferencesPathBeside(paths.main)).recentPages.empty());
}

TEST_F(OpenRecentTest, APageNamedTwoWaysIsOneEntry) {
    const std::string a = Page("a.html");
    Open(a);
    Open(dir + "/./a.html");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"&1 " + a}));
}

TEST_F(OpenRecentTest, ChoosingOneOpensItAsOpenDoesAndAMissingOneIsDropped) {
    const std::string a = Page("a.html");
    const std::string b = Page("b.html");
    Open(a);
    Open(b);
    // Unsaved typing, without which choosing an entry would have no reason to ask about saving.
    editor().SetSelText("changed ");
    ASSERT_FALSE(app->Session().DocumentSaved());
    prompts.AnswerNo();
    // b was opened last and is Entry(0), so this is a.
    Entry(1)->trigger();
    EXPECT_TRUE(prompts.Exhausted()) << "the save prompt came first";
    EXPECT_EQ(prompts.shown().back().text, "Do you want to save the current document?");
    EXPECT_EQ(editor().Text(), "<P>a.html</P>");
    EXPECT_EQ(Main().windowTitle(), "Quillfen - a.html");
    EXPECT_TRUE(app->Session().PendingOpenPath.empty());

    // Opening a has moved it to the top, so b is now the second entry, and its file is gone before
    // it is chosen.
    std::filesystem::remove(b);
    // Counted first so that exactly one new prompt, the notice itself, is allowed.
    const std::size_t shown = prompts.shown().size();
    Entry(1)->trigger();
    ASSERT_EQ(prompts.shown().size(), shown + 1);
    EXPECT_EQ(prompts.shown().back().text,
              "The page " + b + " no longer exists. It is taken off the list.");
    EXPECT_EQ(Entries(), std::vector<std::string>{"&1 " + a});
    EXPECT_EQ(editor().Text(), "<P>a.html</P>");
}

TEST_F(OpenRecentTest, TheListAndTheViewChecksComeBackAtTheNextStart) {
    const std::string a = Page("a.html");
    Open(a);
    Choose("VMLineNumbers");
    // Ends the first run, so what the second one shows has to come from what the first stored.
    app.reset();
    Start();
    EXPECT_EQ(Entries(), std::vector<std::string>{"&1 " + a});
    EXPECT_TRUE(Main().Item("VMLineNumbers").isChecked());
    EXPECT_FALSE(Main().Item("VMColourTags").isChecked());
    // The menu check alone would not prove that the editor got the setting; a margin wider than 0
    // does.
    EXPECT_GT(Main().EditorWidget().SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL), 0);
}

// Drops `file` on the editor as a file manager would; true when accepted.
bool DropOn(QWidget& target, const std::string& file) {
    QMimeData data;
    // The data lives on the stack, which is enough because sendEvent returns only after the event
    // has been handled.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    // A target that refuses the drag is never sent the drop, just as in a real drag.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    // Runs whatever the drop has posted, so callers can look at the editor as soon as this
    // returns.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

TEST_F(OpenRecentTest, APageDroppedOnTheWindowOpensAfterTheSavePrompt) {
    editor().SetText("my work");
    // The text was set by code; reporting it as an edit gives the drop unsaved work to ask about.
    app->Session().Page().Edited();
    // The capitals check that the suffix is matched without regard to case.
    const std::string page = Page("dropped.HTML");
    prompts.AnswerNo();
    EXPECT_TRUE(DropOn(*Main().EditorWidget().viewport(), page));
    EXPECT_TRUE(prompts.Exhausted());
    EXPECT_EQ(editor().Text(), "<P>dropped.HTML</P>");
    EXPECT_EQ(Main().windowTitle(), "Quillfen - dropped.HTML");
    EXPECT_EQ(Entries(), std::vector<std::string>{"&1 " + page});

    const std::string notes = dir + "/notes.txt";
    WriteAll(notes, "not a page");
    // Refused over the text area and over the window around it, with no prompt scripted for
    // either.
    EXPECT_FALSE(DropOn(*Main().EditorWidget().viewport(), notes));
    EXPECT_FALSE(DropOn(Main(), notes));
    EXPECT_EQ(editor().Text(), "<P>dropped.HTML</P>");
}

// Open, Open Recent, a drop, a site tool's row and the command line all ask
// about a file that is not text; No leaves the page as it was.
TEST_F(OpenRecentTest, EveryWayOfOpeningAsksAboutAFileThatIsNotText) {
    const std::string picture = dir + "/picture.html";
    // The length is given because the bytes include NULs; built from the literal alone, the string
    // would end after the first 8 bytes.
    WriteAll(picture, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    prompts.ChooseFile(picture);
    // Yes this once puts the picture on the recent list. Opening mine.html next moves it to second
    // place, where Entry(1) finds it below.
    prompts.AnswerYes();
    Choose("FMOpen");
    ASSERT_EQ(editor().PageBytes(), ReadAll(picture)) << "opened byte for byte";
    const std::string mine = Page("mine.html");
    Open(mine);

    // The command line comes last because it ends the run that has mine.html open, which the other
    // ways start from. Answering No leaves the list alone, so Entry(1) is still the picture when
    // its turn comes.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Open",
         [&] {
             prompts.ChooseFile(picture);
             Choose("FMOpen");
         }},
        {"Open Recent", [&] { Entry(1)->trigger(); }},
        {"a drop", [&] { DropOn(*Main().EditorWidget().viewport(), picture); }},
        {"a site tool's row", [&] { app->Site().OpenAtLine(picture, 1); }},
        {"the command line",
         [&] {
             app.reset();
             Start(picture);
         }},
    };
    for (const auto& [way, open] : ways) {
        const std::size_t before = prompts.shown().size();
        prompts.AnswerNo();
        open();
        ASSERT_GT(prompts.shown().size(), before) << way;
        EXPECT_EQ(prompts.shown().back().text,
                  "picture.html does not look like a text file. Open it anyway?")
            << way;
        EXPECT_TRUE(prompts.Exhausted()) << way;
        EXPECT_NE(app->Session().CurrentFileName, picture) << way;
        // After the restart mine.html is no longer the open page, so its text and title are
        // checked only for the ways that stay in the same run.
        if (app->Session().CurrentFileName == mine) {
            EXPECT_EQ(editor().Text(), "<P>mine.html</P>") << way;
            EXPECT_EQ(Main().windowTitle(), "Quillfen - mine.html") << way;
        }
    }
}

TEST_F(OpenRecentTest, MergesWhatAnotherWindowWroteMeanwhile) {
    const std::string mine = Page("mine.html");
    Open(mine);
    // Stores a list holding just mine.html, which the other window then starts from.
    app->Editing().SavedPreferences();
    // Another window of the program opened a page of its own.
    const std::string conf = PreferencesPathBeside(paths.main);
    Preferences other = LoadPreferences(conf);
    const std::string theirs = Page("theirs.html");
    // The file now lists theirs, mine, while this window still knows only mine.
    other.recentPages.insert(other.recentPages.begin(), theirs);
    ASSERT_TRUE(SavePreferences(conf, other));

    Open(Page("next.html"));
    app->Editing().SavedPreferences();
    // The page opened last leads, the other window's entry is taken in from the file, and
    // mine.html stays listed once.
    EXPECT_EQ(LoadPreferences(conf).recentPages,
              (std::vector<std::string>{dir + "/next.html", theirs, mine}));
    EXPECT_EQ(Entries().size(), 3u);
}

}  // namespace
}  // namespace quillfen::testing
