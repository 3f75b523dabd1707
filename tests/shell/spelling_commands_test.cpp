/*
 * Exercises the spelling check inside the running program: the underlines made while typing, the
 * context menu of an underlined word, the spelling window and the choice of language. Each test
 * puts a page into the editor, drives menu items, keys or buttons as a user would, and then
 * compares the page text, the selection or the marks held by the editor widget. Underlines are
 * brought up to date by drawing, so a test calls Paint() after a change and before it reads
 * Marks(). Most words are checked against the test language tt, which the pages name in their LANG
 * attribute.
 */
#include "shell/spelling_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "settings/preferences.h"
#include "shell/application_fixture.h"
#include "shell/editor_commands.h"
#include "shell/writing_aids.h"
#include "support/test_dictionaries.h"
#include "windows/spelling_window.h"

namespace quillfen::testing {
namespace {

using Sci = QsciScintillaBase;

class SpellingCommandsTest : public ApplicationTest {
  protected:
    // googletest runs this once, before the first test of the suite, so the dictionaries are in
    // place before any SetUp() starts the application.
    static void SetUpTestSuite() { InstallTestDictionaries(); }
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        Start();
        FocusEditor();
    }
    SpellingCommands& Spelling() { return app->Editing().Writing().Spelling(); }
    QsciScintilla& Widget() { return Main().EditorWidget(); }
    // repaint() draws at once, where update() would only queue a paint event, so Marks() can be
    // read straight after this. Qt skips the drawing for a hidden widget.
    void Paint() { Widget().viewport()->repaint(); }
    // '~' under each underlined byte of [from, to), '.' elsewhere.
    std::string Marks(Pos from, Pos to) {
        std::string marks;
        for (Pos i = from; i < to; ++i) {
            // Scintilla returns the indicator's value at a byte, and zero means it is not set
            // there. Positions are bytes, so an offset counted in the page string is also an
            // editor position.
            marks += Widget().SendScintilla(Sci::SCI_INDICATORVALUEAT, Sci::INDIC_CONTAINER + 1,
                                            static_cast<long>(i)) != 0
                         ? '~'
                         : '.';
        }
        return marks;
    }
    // Reads the preferences back from the file beside the settings file, so a test sees what was
    // stored and not just the state in memory.
    Preferences Saved() {
        app->Editing().SavedPreferences();
        return LoadPreferences(PreferencesPathBeside(paths.main));
    }
    std::vector<std::string> Captions(const QMenu& menu) {
        std::vector<std::string> captions;
        for (const QAction* action : menu.actions()) {
            captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        }
        return captions;
    }
};

TEST_F(SpellingCommandsTest, AsYouTypeUnderlinesTheUnknownWordsOfTheText) {
    const std::string page = "<HTML LANG=tt><P TITLE=\"wrold\">Hello wrold</P>";
    editor().SetText(page);
    EXPECT_FALSE(Main().Item("VMSpelling").isChecked()) << "off at first";
    Paint();
    EXPECT_EQ(Marks(0, Pos(page.size())), std::string(page.size(), '.'));

    Choose("VMSpelling");
    EXPECT_TRUE(Saved().checkSpelling);
    Paint();
    // The HTML tag takes 14 bytes and the P tag up to its quote ten more, so the first mark starts
    // at 24; the second wrold starts at 37. The value of TITLE is checked like text, while tag and
    // attribute names are not.
    EXPECT_EQ(Marks(0, Pos(page.size())), "........................~~~~~........~~~~~....");
    // Typing a word right makes its underline go at the next drawing.
    ASSERT_TRUE(editor().SetSelStart(37));
    // Selects the second wrold, bytes 37 to 41, so that the first key typed replaces it.
    ASSERT_TRUE(editor().SetSelLength(5));
    QTest::keyClicks(&Widget(), "world");
    Paint();
    EXPECT_EQ(Marks(0, Pos(page.size())), "........................~~~~~.................");
    EXPECT_EQ(editor().Text(), "<HTML LANG=tt><P TITLE=\"wrold\">Hello world</P>")
        << "the check changed nothing";

    // The mark at 24 is still standing here, so switching off has to remove an existing underline
    // and not merely stop making new ones.
    Choose("VMSpelling");
    EXPECT_FALSE(Saved().checkSpelling);
    Paint();
    EXPECT_EQ(Marks(0, editor().Length()), std::string(std::size_t(editor().Length()), '.'));
}

TEST_F(SpellingCommandsTest, AsYouTypeChecksOnlyTheScreen) {
    std::string page = "<HTML LANG=tt>";
    for (int i = 0; i < 20000; ++i) {
        page += "<P>hello wrold</P>\r\n";
    }
    editor().SetText(page);
    Choose("VMSpelling");
    Paint();
    EXPECT_EQ(Marks(14, 32), ".........~~~~~....");
    // Each paragraph takes 20 bytes with its CR LF, so this is the start of the last one. Its
    // first 18 bytes show the same pattern as bytes 14 to 31 once they are checked.
    const Pos last = editor().Length() - 20;
    EXPECT_EQ(Marks(last, last + 18), std::string(18, '.')) << "off the screen";
    ASSERT_TRUE(editor().SetSelStart(editor().Length()));
    // Brings the caret's line into view; the drawing that follows then has the end of the page on
    // the screen and checks it.
    Widget().SendScintilla(Sci::SCI_SCROLLCARET);
    Paint();
    EXPECT_EQ(Marks(last, last + 18), ".........~~~~~....");
}

TEST_F(SpellingCommandsTest, TheContextMenuOfAnUnderlinedWord) {
    const std::string page = "<HTML LANG=tt><P>a <B>w</B>rold here</P>";
    editor().SetText(page);
    Choose("VMSpelling");
    Paint();
    EXPECT_EQ(Spelling().WordMenu(17), nullptr) << "not on an underlined word";
    // The word is split by a tag: w stands at 22 and rold at 27 to 30. Asking at 27 must still
    // find the whole word, or world could not be suggested.
    std::unique_ptr<QMenu> menu = Spelling().WordMenu(27);
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> captions = Captions(*menu);
    // At least one suggestion and at most eight, then the separator and the two fixed entries,
    // give 4 to 11 captions.
    ASSERT_GE(captions.size(), 4u);
    EXPECT_LE(captions.size(), 8u + 3u);
    EXPECT_EQ(captions.front(), "world");
    EXPECT_EQ(std::vector<std::string>(captions.end() - 3, captions.end()),
              (std::vector<std::string>{"-", "&Ignore All", "&Add to Dictionary"}));
    // The correction goes where the word began, inside the B element, and the rold behind the
    // closing tag is removed. Both changes must come back with a single undo.
    menu->actions().front()->trigger();
    EXPECT_EQ(editor().Text(), "<HTML LANG=tt><P>a <B>world</B> here</P>");
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(), page) << "one step";

    Paint();
    menu = Spelling().WordMenu(33);
    ASSERT_NE(menu, nullptr) << "\"here\" is not in the dictionary";
    // Counting from the end finds Ignore All however many suggestions stand before it.
    menu->actions().at(menu->actions().size() - 2)->trigger();
    Paint();
    EXPECT_EQ(Marks(32, 36), "....") << "ignored";
    EXPECT_EQ(editor().Text(), page);
}

TEST_F(SpellingCommandsTest, TheSpellingWindowWalksTheUnknownWordsFromTheCaret) {
    const std::string page =
        "<HTML LANG=tt><P>The cat sta. Hello wrold, the mat! A pictre.</P><P>Cta sat.</P>";
    editor().SetText(page);
    // Position 30 is the H of Hello, just past sta at 25 to 27. The walk therefore meets wrold
    // first and reaches sta only after going round the end of the page.
    ASSERT_TRUE(editor().SetSelStart(30));
    QTest::keyClick(&Widget(), Qt::Key_F7);
    HTML_Spelling* window = Spelling().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Quillfen - Spelling");
    EXPECT_EQ(editor().SelText(), "wrold");
    EXPECT_EQ(window->wordField->text(), "wrold");
    EXPECT_EQ(window->sentenceView->text(), "Hello <b>wrold</b>, the mat!");
    EXPECT_EQ(window->suggestionsList->item(0)->text(), "world");
    EXPECT_EQ(window->replacementField->text(), "world");

    // The first suggestion is already in the replacement field, so Replace works without typing.
    // It also moves on to the next unknown word.
    window->replaceButton->click();
    EXPECT_EQ(editor().Text().substr(30, 11), "Hello world");
    EXPECT_EQ(editor().SelText(), "pictre");
    window->replacementField->setText("picture");
    // Ignore must leave the typed replacement unused: pictre is still on the page in the final
    // comparison.
    window->ignoreButton->click();
    EXPECT_EQ(editor().SelText(), "Cta");
    window->replacementField->setText("Cat");
    window->replaceButton->click();
    EXPECT_EQ(editor().SelText(), "sta") << "round to the start";
    // sta is the last unknown word, so adding it ends the walk; the text keeps it as it was.
    window->addButton->click();
    EXPECT_FALSE(window->replaceButton->isEnabled());
    EXPECT_EQ(window->status->text(), "The spelling check of the page is complete.");
    EXPECT_EQ(editor().Text(),
              "<HTML LANG=tt><P>The cat sta. Hello world, the mat! A pictre.</P><P>Cat sat.</P>");
    // The latest replacement was Cta by Cat, so one undo brings Cta back and leaves world
    // standing.
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(),
              "<HTML LANG=tt><P>The cat sta. Hello world, the mat! A pictre.</P><P>Cta sat.</P>")
        << "each Replace one step";
}

TEST_F(SpellingCommandsTest, ReplaceAllAndAPageWithoutItsDictionary) {
    editor().SetText("<HTML LANG=tt><P>wrold <I>wrold</I> hello wrold</P><P LANG=zz>qwzx</P>");
    Choose("TMSpelling");
    HTML_Spelling* window = Spelling().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(editor().SelText(), "wrold");
    window->replaceAllButton->click();
    EXPECT_EQ(editor().Text(),
              "<HTML LANG=tt><P>world <I>world</I> hello world</P><P LANG=zz>qwzx</P>");
    EXPECT_EQ(window->status->text(),
              "The spelling check of the page is complete. No dictionary is installed for "
              "\"zz\": words in it were not checked.");
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(),
              "<HTML LANG=tt><P>wrold <I>wrold</I> hello wrold</P><P LANG=zz>qwzx</P>");
}

TEST_F(SpellingCommandsTest, TheLanguageMenuOverridesThePage) {
    editor().SetText("<HTML LANG=tt><P>chat cat</P>");
    Choose("VMSpelling");
    QMenu* menu = Main().Item("VMSpellingLanguage").menu();
    // Emitted by hand in place of opening the menu; the entries and their check marks are read
    // only after this signal.
    emit menu->aboutToShow();
    const std::vector<std::string> captions = Captions(*menu);
    EXPECT_EQ(captions.front(), "As the &Page Says");
    EXPECT_NE(std::find(captions.begin(), captions.end(), "fr_TT"), captions.end());
    EXPECT_NE(std::find(captions.begin(), captions.end(), "tt_TT"), captions.end());
    Paint();
    // chat stands at 17 to 20 and cat at 22 to 24. tt knows only cat and fr_TT only chat, so the
    // place of the underline tells which dictionary was used.
    EXPECT_EQ(Marks(17, 25), "~~~~....");
    menu->findChild<QAction*>("VMSpell_fr_TT")->trigger();
    Paint();
    EXPECT_EQ(Marks(17, 25), ".....~~~");
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->findChild<QAction*>("VMSpell_fr_TT")->isChecked());
    menu->findChild<QAction*>("VMSpell_Page")->trigger();
    Paint();
    EXPECT_EQ(Marks(17, 25), "~~~~....");

    // Chosen for one page, a language goes with it.
    menu->findChild<QAction*>("VMSpell_fr_TT")->trigger();
    const std::string other = dir + "/other.html";
    // The text is the same as before, so the underline can return to chat only because the
    // language chosen for the first page was dropped.
    WriteAll(other, "<HTML LANG=tt><P>chat cat</P>");
    app->Editing().OpenPage(other);
    ASSERT_EQ(editor().Text(), "<HTML LANG=tt><P>chat cat</P>");
    Paint();
    EXPECT_EQ(Marks(17, 25), "~~~~....");
}

}  // namespace
}  // namespace quillfen::testing
