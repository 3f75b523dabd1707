/*
 * Works the Find and Replace window of the running program against a small page and checks the
 * selection, the text and the window's status line. The tests fill the fields through the fixture,
 * then search by button, by key in the editor or by key in the window itself. Results show up as
 * the editor's selection, so each search goes on from where the last one ended. The last tests
 * follow the lists of earlier texts into the preferences file and back.
 */
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "settings/preferences.h"
#include "shell/application_fixture.h"
#include "shell/editor_commands.h"
#include "windows/find_window.h"

namespace quillfen::testing {
namespace {

// The lines start at 0, 12 and 31. Ignoring case, "cat" is at 3, 15, 22 (inside "concat") and 34,
// and the expected selections below are built on these offsets.
constexpr char kPage[] = "<P>Cat</P>\r\n<p>cat concat</p>\r\n<P>CAT</P>";

// Each test begins with the caret at 0 and an empty undo history, so the first step it can undo is
// one it made itself.
class FindWindowTest : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        Start();
        FocusEditor();
        editor().SetText(kPage);
        ASSERT_TRUE(editor().SetSelStart(0));
        Main().EditorWidget().SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    }
    // Looked up through the program on each call, so after a restart it gives the new run's
    // window.
    HTML_Find& window() { return app->Editing().FindWindow(); }
    std::pair<Pos, Pos> Selection() { return {editor().SelStart(), editor().SelLength()}; }
    // Sets all three options each time, so none is left over from an earlier call. Wrapping, "in
    // selection" and the replacement text stay as they were.
    void Ask(const char* what, bool matchCase = false, bool wholeWord = false, bool regex = false) {
        window().findField->setText(what);
        window().matchCaseBox->setChecked(matchCase);
        window().wholeWordBox->setChecked(wholeWord);
        window().regexBox->setChecked(regex);
    }
};

TEST_F(FindWindowTest, CtrlFAndCtrlHShowOneWindowWithAndWithoutReplacing) {
    // Selects the "Cat" of the first line, which the window should offer as the text to find.
    ASSERT_TRUE(editor().SetSelStart(3));
    ASSERT_TRUE(editor().SetSelLength(3));
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(window().isVisible());
    EXPECT_FALSE(window().isModal());
    EXPECT_EQ(window().windowTitle(), "Quillfen - Find");
    EXPECT_FALSE(window().replaceField->isVisible());
    EXPECT_FALSE(window().replaceAllButton->isVisible());
    EXPECT_EQ(window().findField->text(), "Cat") << "the selection is offered";
    EXPECT_TRUE(window().wrapBox->isChecked());

    FocusEditor();
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(window().windowTitle(), "Quillfen - Replace");
    EXPECT_TRUE(window().replaceField->isVisible());
    EXPECT_TRUE(window().replaceAllButton->isVisible());
    // The second key changed the window that was there and did not make another.
    EXPECT_EQ(Main().findChildren<HTML_Find*>().size(), 1);
}

TEST_F(FindWindowTest, FindNextAndPreviousFollowTheOptions) {
    struct Case {
        const char* what;
        bool matchCase, wholeWord, regex;
        std::vector<std::pair<Pos, Pos>> next;  // selections of Find Next, one after another
    };
    // Each list ends with its first match again, to show the search wrapping round. Matching case
    // leaves out 3 and 34, whole words leave out the 22 inside "concat", and the expression takes
    // the tag and the word: "<P>Cat" is 6 long at 0.
    const Case cases[] = {
        {"cat", false, false, false, {{3, 3}, {15, 3}, {22, 3}, {34, 3}, {3, 3}}},
        {"cat", true, false, false, {{15, 3}, {22, 3}, {15, 3}}},
        {"cat", false, true, false, {{3, 3}, {15, 3}, {34, 3}, {3, 3}}},
        {"<p>\\w+", false, false, true, {{0, 6}, {12, 6}, {31, 6}, {0, 6}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(editor().SetSelStart(0));
        Ask(c.what, c.matchCase, c.wholeWord, c.regex);
        for (const auto& expected : c.next) {
            // Ctrl+G is sent from the editor here, with the find window never shown.
            FocusEditor();
            Key(Qt::Key_G, Qt::ControlModifier);
            EXPECT_EQ(Selection(), expected) << c.what;
        }
        // Back again from the first one, wrapping round to the last.
        ASSERT_TRUE(editor().SetSelStart(c.next[0].first));
        ASSERT_TRUE(editor().SetSelLength(c.next[0].second));
        Key(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        // The last entry repeats the first, so the one before it is the last match on the page: in
        // the first row, entry 3 of 5, at 34.
        EXPECT_EQ(Selection(), c.next[c.next.size() - 2]) << c.what;
    }
}

TEST_F(FindWindowTest, SearchingAgainWorksFromTheFindWindowToo) {
    // With case matched, the "Cat" at 3 is passed over and the first match is at 15.
    Ask("cat", true);
    window().ShowFind();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(window().findField, Qt::Key_Return);
    EXPECT_EQ(Selection(), std::make_pair(Pos{15}, Pos{3}));
    QTest::keyClick(window().findField, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Selection(), std::make_pair(Pos{22}, Pos{3}));
    QTest::keyClick(window().findField, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Selection(), std::make_pair(Pos{15}, Pos{3}));
}

TEST_F(FindWindowTest, NotFoundIsSaidInTheWindow) {
    Ask("dog");
    window().ShowFind();
    window().findNextButton->click();
    EXPECT_EQ(window().statusLabel->text(), "Not found");
    // A search that finds nothing leaves the caret where it was.
    EXPECT_EQ(Selection(), std::make_pair(Pos{0}, Pos{0}));
    // A group that is never closed can't be compiled as an expression, and that gets its own
    // message.
    Ask("(", false, false, true);
    window().findNextButton->click();
    EXPECT_TRUE(window().statusLabel->text().startsWith("Not a valid regular expression"));
    window().wrapBox->setChecked(false);
    Ask("CAT", true);
    // Offset 40 is behind the "CAT" at 34, so without wrapping there is nothing left to find.
    ASSERT_TRUE(editor().SetSelStart(40));
    window().findNextButton->click();
    EXPECT_EQ(window().statusLabel->text(), "Not found") << "no wrapping";
    EXPECT_TRUE(prompts.shown().empty()) << "no message box";
}

// An expression too costly for the page is not said to be "Not found".
TEST_F(FindWindowTest, ASearchThatGaveUpSaysSo) {
    // Pointers to members let one loop press each of the three buttons on the same window.
    QPushButton* HTML_Find::*const buttons[] = {
        &HTML_Find::findNextButton, &HTML_Find::replaceButton, &HTML_Find::replaceAllButton};
    for (QPushButton* HTML_Find::*button : buttons) {
        editor().SetText(std::string(40, 'a') + "!");
        ASSERT_TRUE(editor().SetSelStart(0));
        window().ShowReplace();
        // Nested repeats can divide 40 letters in 2 to the power 39 ways, and no "b" or "c"
        // follows to end the search early, so a backtracking matcher reaches its limit.
        Ask("(a+)+(b|c)", false, false, true);
        (window().*button)->click();
        EXPECT_EQ(window().statusLabel->text().toStdString(),
                  "The expression takes too long to search for on this page")
            << (window().*button)->text().toStdString();
    }
}

TEST_F(FindWindowTest, ReplaceAllIsOneUndoStepAndSaysHowMany) {
    window().ShowReplace();
    // The group holds the slash or nothing, and \1 puts it back, so "</p>" becomes "</DIV>". Case
    // is ignored, and three lines with two tags each make the 6 matches.
    Ask("<(/?)p>", false, false, true);
    window().replaceField->setText("<\\1DIV>");
    app->Session().Page().Started();
    window().replaceAllButton->click();
    EXPECT_EQ(editor().Text(), "<DIV>Cat</DIV>\r\n<DIV>cat concat</DIV>\r\n<DIV>CAT</DIV>");
    EXPECT_EQ(window().statusLabel->text(), "Replaced 6 matches");
    EXPECT_FALSE(app->Session().DocumentSaved());
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(), kPage);
    // One undo brought the whole page back and left nothing more to undo, though six places had
    // changed.
    EXPECT_FALSE(Main().EditorWidget().isUndoAvailable()) << "it was one step";

    Ask("concat");
    window().replaceField->setText("dog");
    window().replaceAllButton->click();
    EXPECT_EQ(window().statusLabel->text(), "Replaced 1 match");
}

// Alt and a button's letter does what the button does before the key
// returns, not after Qt's pressed look of 100 ms, and does it once.
TEST_F(FindWindowTest, AButtonsLetterActsAtOnceAndOnce) {
    window().ShowReplace();
    window().activateWindow();
    // The letters reach the window's buttons once it is the active one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window(); }));
    Ask("cat");
    window().replaceField->setText("cats");
    app->Session().Page().Started();
    QTest::keyClick(window().findField, Qt::Key_A, Qt::AltModifier);
    // The new text contains the old one, so a second run would show: "cats" would turn into
    // "catss".
    const std::string replaced = "<P>cats</P>\r\n<p>cats concats</p>\r\n<P>cats</P>";
    EXPECT_EQ(editor().Text(), replaced) << "replaced before the key returned";
    EXPECT_EQ(window().statusLabel->text(), "Replaced 4 matches");
    EXPECT_FALSE(window().replaceAllButton->isDown());
    // Waits well past the 100 ms, so a late second press would have happened by now.
    QTest::qWait(250);
    EXPECT_EQ(editor().Text(), replaced) << "replaced once";
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(), kPage);
    EXPECT_FALSE(Main().EditorWidget().isUndoAvailable()) << "it was one step";

    // A check box's letter turns it over at once, once.
    QTest::keyClick(window().findField, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(window().matchCaseBox->isChecked());
    EXPECT_TRUE(window().matchCaseBox->hasFocus());
    QTest::keyClick(window().matchCaseBox, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Selection(), std::make_pair(Pos{15}, Pos{3})) << "Find Next, matching case";
    // A second turn would clear the box again, and a second Find Next would have moved on to 22.
    QTest::qWait(250);
    EXPECT_TRUE(window().matchCaseBox->isChecked());
    EXPECT_EQ(Selection(), std::make_pair(Pos{15}, Pos{3}));
}

TEST_F(FindWindowTest, ReplaceReplacesTheFoundMatchAndFindsTheNext) {
    window().ShowReplace();
    Ask("cat", false, true);
    window().replaceField->setText("dog");
    window().replaceButton->click();
    EXPECT_EQ(editor().Text(), kPage) << "the first only finds";
    EXPECT_EQ(Selection(), std::make_pair(Pos{3}, Pos{3}));
    // This click replaces the match at 3 and selects the one at 15; the next replaces that and
    // selects 34, leaving out "concat" because of the whole-word option. "dog" is as long as
    // "cat", so the offsets hold.
    window().replaceButton->click();
    window().replaceButton->click();
    EXPECT_EQ(editor().Text(), "<P>dog</P>\r\n<p>dog concat</p>\r\n<P>CAT</P>");
    EXPECT_EQ(Selection(), std::make_pair(Pos{34}, Pos{3}));
}

TEST_F(FindWindowTest, InSelectionKeepsFindAndReplaceAllInsideTheSelection) {
    // "cat concat" of the second line selected.
    ASSERT_TRUE(editor().SetSelStart(15));
    ASSERT_TRUE(editor().SetSelLength(10));
    Key(Qt::Key_H, Qt::ControlModifier);
    // Ticked while the ten characters are still selected, since the searches below change the
    // selection. The stretch runs from 15 to 25.
    window().inSelectionBox->setChecked(true);
    Ask("cat");
    window().findNextButton->click();
    EXPECT_EQ(Selection(), std::make_pair(Pos{15}, Pos{3}));
    window().findNextButton->click();
    EXPECT_EQ(Selection(), std::make_pair(Pos{22}, Pos{3}));
    // Both matches of the stretch have been visited; the next one on the page, at 34, lies outside
    // it.
    window().findNextButton->click();
    EXPECT_EQ(Selection(), std::make_pair(Pos{15}, Pos{3})) << "round inside, not to CAT";
    EXPECT_EQ(window().statusLabel->text(), "Went on from the start");

    window().replaceField->setText("dog");
    window().replaceAllButton->click();
    EXPECT_EQ(editor().Text(), "<P>Cat</P>\r\n<p>dog condog</p>\r\n<P>CAT</P>");
    EXPECT_EQ(window().statusLabel->text(), "Replaced 2 matches");
    // The stretch grew with the replacements: its last "dog" is still in it.
    Ask("dog");
    // From 19, the start of "condog", the next "dog" is at 22 and ends at 25, right at the end of
    // the stretch.
    ASSERT_TRUE(editor().SetSelStart(19));
    window().findNextButton->click();
    EXPECT_EQ(Selection(), std::make_pair(Pos{22}, Pos{3}));

    // Ticked with nothing selected, the option does not stay on.
    window().inSelectionBox->setChecked(false);
    // Setting the caret drops the selection, so the box is ticked with nothing to search in.
    ASSERT_TRUE(editor().SetSelStart(0));
    window().inSelectionBox->setChecked(true);
    EXPECT_FALSE(window().inSelectionBox->isChecked());
    EXPECT_EQ(window().statusLabel->text(), "Select the text to search in first");
}

TEST_F(FindWindowTest, TheFieldsOfferTheLastTenTextsNewestFirst) {
    Key(Qt::Key_H, Qt::ControlModifier);
    // Twelve texts for ten places: "cat0" and "cat1" fall out. None of them is on the page, so a
    // text is remembered whether or not it is found.
    for (int i = 0; i < 12; ++i) {
        Ask(("cat" + std::to_string(i)).c_str());
        window().findNextButton->click();
    }
    // Already in the list, so it moves to the front instead of appearing twice, and "cat2" keeps
    // the last place.
    Ask("cat3");
    window().replaceField->setText("dog");
    window().replaceAllButton->click();
    std::vector<std::string> offered;
    for (int i = 0; i < window().findList->count(); ++i) {
        offered.push_back(window().findList->itemText(i).toStdString());
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"cat3", "cat11", "cat10", "cat9", "cat8", "cat7",
                                                 "cat6", "cat5", "cat4", "cat2"}));
    EXPECT_EQ(window().findField->text(), "cat3") << "the field keeps what it holds";
    EXPECT_EQ(window().replaceList->count(), 1);
    EXPECT_EQ(window().replaceList->itemText(0), "dog");
    app->Editing().SavedPreferences();
    // The saved lists must match the offered ones in order as well as in content.
    const Preferences saved = LoadPreferences(PreferencesPathBeside(paths.main));
    EXPECT_EQ(saved.findTexts, offered);
    EXPECT_EQ(saved.replaceTexts, std::vector<std::string>{"dog"});

    // Chosen from the list, a text fills the field.
    window().findList->setCurrentIndex(2);
    EXPECT_EQ(window().findField->text(), "cat10");
}

TEST_F(FindWindowTest, TheListsComeBackInTheNextRun) {
    Preferences kept;
    kept.findTexts = {"concat", "Cat"};
    kept.replaceTexts = {"dog"};
    ASSERT_TRUE(SavePreferences(PreferencesPathBeside(paths.main), kept));
    // SetUp has already started one run. It is ended before the next begins, so that the new one
    // reads the lists just written at its start.
    app.reset();
    Start();
    Key(Qt::Key_H, Qt::ControlModifier);
    ASSERT_EQ(window().findList->count(), 2);
    EXPECT_EQ(window().findList->itemText(0), "concat");
    EXPECT_EQ(window().replaceList->itemText(0), "dog");
}

}  // namespace
}  // namespace quillfen::testing
