/*
 * Drives the running application through its View menu: the tests choose an item, draw the editor,
 * and compare its colours or its margin width with what is expected. Tags get their colour when
 * they are drawn, so a Paint comes between a change and the Marks that check it. Saved then shows
 * whether the choice was also stored.
 */
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QTest>

#include "settings/preferences.h"
#include "shell/application_fixture.h"
#include "shell/editor_commands.h"

namespace quillfen::testing {
namespace {

using Sci = QsciScintillaBase;

class ViewMenuTest : public ApplicationTest {
  protected:
    // The settings are written before Start so that they are in place when the application comes
    // up.
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        Start();
        FocusEditor();
    }
    QsciScintilla& Widget() { return Main().EditorWidget(); }
    // Draws the editor as the window system would.
    void Paint() { Widget().viewport()->repaint(); }
    // One mark per byte of [from, to): '^' bright blue, '.' black.
    std::string Marks(Pos from, Pos to) {
        // `to` itself is left out, so Marks(0, 13) gives 13 characters, and an empty range gives
        // an empty string.
        std::string marks;
        for (Pos i = from; i < to; ++i) {
            marks += editor().ColorAt(i) == kBrightBlue ? '^' : '.';
        }
        return marks;
    }
    long NumberMargin() { return Widget().SendScintilla(Sci::SCI_GETMARGINWIDTHN, 0UL); }
    // Loads the preferences from their path beside paths.main, so a check covers what was stored
    // and not just the menu item's tick.
    Preferences Saved() {
        app->Editing().SavedPreferences();
        return LoadPreferences(PreferencesPathBeside(paths.main));
    }
};

TEST_F(ViewMenuTest, ColourTagsAsYouTypeColoursWhatIsOnTheScreen) {
    editor().SetText("<P>a<B>b</B></P>");
    Paint();
    EXPECT_FALSE(Main().Item("VMColourTags").isChecked());
    EXPECT_EQ(Marks(0, editor().Length()), "................") << "off at first";

    Choose("VMColourTags");
    EXPECT_TRUE(Main().Item("VMColourTags").isChecked());
    EXPECT_TRUE(Saved().colourTags);
    Paint();
    EXPECT_EQ(Marks(0, editor().Length()), "^^^.^^^.^^^^^^^^");

    // Typed text takes its colour at the next drawing, without a scan.
    ASSERT_TRUE(editor().SetSelStart(editor().Length()));
    // The five typed bytes follow the first 16, so the marks grow to 21: "<I>" adds three blue
    // ones between two black.
    QTest::keyClicks(&Widget(), "x<I>y");
    Paint();
    EXPECT_EQ(Marks(0, editor().Length()), "^^^.^^^.^^^^^^^^.^^^.");

    Choose("VMColourTags");
    EXPECT_FALSE(Saved().colourTags);
    Paint();
    EXPECT_EQ(Marks(0, editor().Length()), std::string(21, '.')) << "black again when off";
}

TEST_F(ViewMenuTest, ColourTagsAsYouTypeLeavesThePageOffTheScreenAlone) {
    std::string page;
    // Each line is 13 bytes with its line break, so the page is 260000 bytes, far more than one
    // screen shows.
    for (int i = 0; i < 20000; ++i) {
        page += "<P>line</P>\r\n";
    }
    editor().SetText(page);
    Choose("VMColourTags");
    Paint();
    EXPECT_EQ(Marks(0, 13), "^^^....^^^^..");
    const Pos last = editor().Length() - 13;
    EXPECT_EQ(Marks(last, last + 13), ".............");
    // Going to the end colours it when it is drawn.
    ASSERT_TRUE(editor().SetSelStart(editor().Length()));
    Widget().SendScintilla(Sci::SCI_SCROLLCARET);
    Paint();
    EXPECT_EQ(Marks(last, last + 13), "^^^....^^^^..");
}

TEST_F(ViewMenuTest, LineNumbersWideEnoughForTheLastLine) {
    editor().SetText("one\r\ntwo");
    Paint();
    EXPECT_EQ(NumberMargin(), 0) << "off at first";
    Choose("VMLineNumbers");
    EXPECT_TRUE(Saved().lineNumbers);
    Paint();
    const long narrow = NumberMargin();
    EXPECT_GT(narrow, 0);
    std::string many;
    // The last line break opens an empty line, so 12345 breaks make 12346 lines.
    for (int i = 0; i < 12345; ++i) {
        many += "line\r\n";
    }
    editor().SetText(many);
    Paint();
    const long wide = NumberMargin();
    const auto digits = [this](const char* text) {
        return Widget().SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_LINENUMBER, text);
    };
    EXPECT_GE(wide, digits("12346"));
    EXPECT_GT(wide, narrow);
    Choose("VMLineNumbers");
    // No Paint comes before this check: the margin has to go as soon as the item is chosen.
    EXPECT_EQ(NumberMargin(), 0);
    EXPECT_FALSE(Saved().lineNumbers);
}

}  // namespace
}  // namespace quillfen::testing
