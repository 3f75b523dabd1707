/*
 * Checks how the editor closes open elements, by command and while typing, with key presses sent
 * to a running application. Each test puts a page in the editor with the caret at its end, presses
 * keys or chooses menu items, and compares text, caret, undo steps and status line. The switch for
 * closing tags while typing is also followed into the preferences file, which is read back from
 * disk.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QToolTip>

#include "settings/preferences.h"
#include "shell/application_fixture.h"
#include "shell/editor_commands.h"
#include "support/modal_script.h"

namespace quillfen::testing {
namespace {

class ClosingTagsTest : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        Start();
        FocusEditor();
    }
    // Leaves the caret after the last character, since what counts as open depends on the text
    // before it.
    void Page(const std::string& text) {
        editor().SetText(text);
        ASSERT_TRUE(editor().SetSelStart(editor().Length()));
    }
    // SavedPreferences is called first and its result dropped; what the tests see is loaded afresh
    // from the file beside the settings.
    Preferences Saved() {
        app->Editing().SavedPreferences();
        return LoadPreferences(PreferencesPathBeside(paths.main));
    }
};

TEST_F(ClosingTagsTest, CtrlShiftTClosesTheInnermostOpenElementInOneStep) {
    // BR takes no end tag, so the innermost open element is li. Once that is closed, the second
    // key press reaches Ul. End tags copy the letter case of their start tags.
    Page("<Ul><li>one<BR>");
    QGuiApplication::clipboard()->setText("kept");
    Key(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor().Text(), "<Ul><li>one<BR></li>");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept") << "not the editor's copy of the line";
    EXPECT_EQ(editor().SelStart(), editor().Length());
    Key(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor().Text(), "<Ul><li>one<BR></li></Ul>");
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(), "<Ul><li>one<BR></li>") << "one step each";

    // A selection stays; the tag goes after it.
    Page("<P>keep");
    // "<P>" takes positions 0 to 2, so this selects "keep", and the end tag must go in at 7
    // without replacing it.
    ASSERT_TRUE(editor().SetSelStart(3));
    ASSERT_TRUE(editor().SetSelLength(4));
    Choose("EMCloseTag");
    EXPECT_EQ(editor().Text(), "<P>keep</P>");
}

// Said in the status line until the caret moves; no tooltip.
TEST_F(ClosingTagsTest, NothingOpenIsSaidAndNothingChanges) {
    Page("<P>done</P>");
    QApplication::processEvents();
    // Noted beforehand and compared later, so the test does not depend on whether setting the text
    // counts as a change.
    const bool saved = app->Session().DocumentSaved();
    Choose("EMCloseTag");
    QApplication::processEvents();
    EXPECT_EQ(editor().Text(), "<P>done</P>");
    EXPECT_EQ(app->Session().DocumentSaved(), saved);
    EXPECT_EQ(Find<QLabel>(Main(), "StatusMessage")->text(), "No element is open here.");
    EXPECT_TRUE(Find<QLabel>(Main(), "StatusMessage")->isVisible());
    EXPECT_FALSE(QToolTip::isVisible());

    Key(Qt::Key_Left);
    QApplication::processEvents();
    EXPECT_EQ(Find<QLabel>(Main(), "StatusMessage")->text(), "");
}

TEST_F(ClosingTagsTest, AsYouTypeCompletesTheEndTagWithTheTypedCharacters) {
    EXPECT_FALSE(Main().Item("VMCloseTags").isChecked()) << "off at first";
    Page("<P>Hello <Em>you");
    // With the switch off the same two keys add nothing more, which gives the later completion
    // something to be compared with.
    QTest::keyClicks(&Main().EditorWidget(), "</");
    EXPECT_EQ(editor().Text(), "<P>Hello <Em>you</");

    Choose("VMCloseTags");
    EXPECT_TRUE(Saved().closeTags);
    Page("<P>Hello <Em>you");
    QTest::keyClicks(&Main().EditorWidget(), "</");
    EXPECT_EQ(editor().Text(), "<P>Hello <Em>you</Em>");
    EXPECT_EQ(editor().SelStart(), editor().Length());
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(), "<P>Hello <Em>you") << "the typed </ with the rest";
    Choose("EMRedo");
    // Em is closed after the redo, so the next "</" goes on to P.
    QTest::keyClicks(&Main().EditorWidget(), "</");
    EXPECT_EQ(editor().Text(), "<P>Hello <Em>you</Em></P>");

    // "/" elsewhere, or with nothing open, is only itself.
    Page("<P>a/b</P>");
    QTest::keyClicks(&Main().EditorWidget(), "</");
    EXPECT_EQ(editor().Text(), "<P>a/b</P></");

    Choose("VMCloseTags");
    EXPECT_FALSE(Saved().closeTags);
}

}  // namespace
}  // namespace quillfen::testing
