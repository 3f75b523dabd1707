/*
 * Drives the Edit menu's commands and keys on the running program with its real editor widget.
 * Each test starts from the same three-line page with an empty undo history, sends keys or chooses
 * menu items, and then looks at the text, the selection, the history or the clipboard. Modal
 * windows are worked from a callback while the command that opened them is still waiting.
 */
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSpinBox>
#include <QTest>
#include <string>
#include <vector>

#include "shell/application_fixture.h"
#include "support/modal_script.h"
#include "windows/go_to_line.h"

namespace quillfen::testing {
namespace {

// The page of SetUp has lines starting at 0, 12 and 24: the first two are ten characters and a CR
// LF each. The offsets in the tests rest on this.
class EditMenuTest : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        Start();
        FocusEditor();
        Given("<P>one</P>\r\n<P>two</P>\r\nthree", 0);
    }
    // The history is emptied last, so that undo in a test can't take away the page that was just
    // put in. The caret is set before the length, since the selection is counted from it.
    void Given(const char* text, Pos caret, Pos length = 0) {
        editor().SetText(text);
        ASSERT_TRUE(editor().SetSelStart(caret));
        ASSERT_TRUE(editor().SetSelLength(length));
        Widget().SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    }
    QsciScintilla& Widget() { return Main().EditorWidget(); }
};

TEST_F(EditMenuTest, UndoAndRedoKeysStepThroughWhatWasTyped) {
    ASSERT_TRUE(editor().SetSelStart(editor().Length()));
    // The five keys make up one undo step: a single Ctrl+Z below removes all of " four".
    QTest::keyClicks(&Widget(), " four");
    const std::string typed = editor().Text();
    ASSERT_EQ(typed, "<P>one</P>\r\n<P>two</P>\r\nthree four");
    // Marks the page as unchanged, so that the undo alone accounts for it being unsaved
    // afterwards.
    app->Session().Page().Started();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().Text(), "<P>one</P>\r\n<P>two</P>\r\nthree");
    EXPECT_FALSE(app->Session().DocumentSaved()) << "undoing changes the page";
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor().Text(), typed);
    // Undone once more so that Ctrl+Shift+Z, the other redo key, has a step to bring back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor().Text(), typed);
    // Nothing left to redo: the page stays and is not marked changed.
    app->Session().Page().Started();
    Choose("EMRedo");
    EXPECT_EQ(editor().Text(), typed);
    EXPECT_TRUE(app->Session().DocumentSaved());
}

TEST_F(EditMenuTest, ColouringNeverEntersTheHistory) {
    Choose("TMScan");
    EXPECT_EQ(editor().ColorAt(0), kBrightBlue);
    EXPECT_FALSE(Widget().isUndoAvailable());
    // With nothing in the history, Undo must leave the text alone; a recorded colouring would have
    // been the step it took back.
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(), "<P>one</P>\r\n<P>two</P>\r\nthree");
}

// The first key after a scan selects the whole text and gives the selection
// back; the view must not go to the top of the page and back meanwhile.
TEST_F(EditMenuTest, TheFirstKeyAfterAScanLeavesTheViewWhereItIs) {
    std::string page;
    // Enough lines that the end of the page can't be shown together with its top.
    for (int i = 0; i < 400; ++i) {
        page += "<P>line " + std::to_string(i) + "</P>\r\n";
    }
    editor().SetText(page);
    Key(Qt::Key_End, Qt::ControlModifier);
    const long top = Widget().SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    ASSERT_GT(top, 0);
    Choose("TMScan");
    std::vector<long> seen;
    // The view is noted during the key, at each selection change. A look after the key would miss
    // a jump to the top and back.
    editor().OnSelChange([&] {
        seen.push_back(Widget().SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
    });
    Key(Qt::Key_X);
    ASSERT_EQ(editor().Text(), page + "x");
    // The key was typed at the end of the page, yet the scan's colour is gone from its start as
    // well.
    EXPECT_EQ(editor().ColorAt(0), kBlack);
    // Without a single noted change the loop below would pass without checking anything.
    ASSERT_FALSE(seen.empty());
    for (const long shown : seen) {
        EXPECT_EQ(shown, top);
    }
}

TEST_F(EditMenuTest, OpenStartsANewHistory) {
    WriteAll(dir + "/page.html", "<P>opened</P>");
    ASSERT_TRUE(editor().SetSelStart(0));
    QTest::keyClicks(&Widget(), "x");
    ASSERT_TRUE(Widget().isUndoAvailable());
    // The typed "x" makes the page a changed one, so Open first asks about saving and then for the
    // file; the answers are queued in that order.
    prompts.AnswerNo();
    prompts.ChooseFile(dir + "/page.html");
    Choose("FMOpen");
    ASSERT_EQ(editor().Text(), "<P>opened</P>");
    EXPECT_FALSE(Widget().isUndoAvailable());
}

TEST_F(EditMenuTest, SelectAllIsCtrlShiftA) {
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor().SelStart(), 0);
    EXPECT_EQ(editor().SelLength(), editor().Length());
    EXPECT_TRUE(prompts.shown().empty()) << "not Save As";
}

TEST_F(EditMenuTest, TheEditorsSurprisingKeysChangeNothing) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // By default Scintilla uses these keys to delete the line, swap it with the one above,
    // duplicate, turn to lower or upper case, and delete to the line's start or end.
    const Case cases[] = {
        {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_T, Qt::ControlModifier},
        {Qt::Key_D, Qt::ControlModifier},
        {Qt::Key_U, Qt::ControlModifier},
        {Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        // "<P>two" selected: both cases, so a change of case shows.
        Given("<P>one</P>\r\n<P>two</P>\r\nthree", 12, 6);
        // A key that cut or copied would replace this text, even if the page looked the same.
        QGuiApplication::clipboard()->setText("kept");
        Key(c.key, c.modifiers);
        EXPECT_EQ(editor().Text(), "<P>one</P>\r\n<P>two</P>\r\nthree")
            << QKeySequence(c.key | c.modifiers).toString().toStdString();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept")
            << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
    // The word and clipboard keys users expect still work.
    Given("one two", 7);
    // The caret stands at 7, behind "two", so the word before it goes and the space stays.
    Key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(editor().Text(), "one ");
}

TEST_F(EditMenuTest, GoToLinePutsTheCaretAtTheStartOfTheLine) {
    struct Case {
        int typed;  // what the line field is set to
        Pos caret;
    };
    // Lines start at 0, 12 and 24; a number past the last is the last.
    const Case cases[] = {{1, 0}, {2, 12}, {3, 24}, {99, 24}, {0, 0}};
    for (const Case& c : cases) {
        FocusEditor();
        // Offset 5 is inside the first line, which is why the field must open with 1, and is a
        // place no accepted case ends at.
        ASSERT_TRUE(editor().SetSelStart(5));
        DriveModal([this] { Key(Qt::Key_L, Qt::ControlModifier); },
                   [&](QDialog& dialog) {
                       EXPECT_EQ(dialog.windowTitle(), "Quillfen - Go To Line");
                       auto* field = dialog.findChild<QSpinBox*>("LineNumber");
                       ASSERT_NE(field, nullptr);
                       EXPECT_EQ(field->minimum(), 1);
                       EXPECT_EQ(field->maximum(), 3);
                       EXPECT_EQ(field->value(), 1) << "the caret's line to start with";
                       // The spin box brings a value into its range of 1 to 3 first: 99 becomes 3
                       // and leads to 24, while 0 becomes 1 and leads to 0.
                       field->setValue(c.typed);
                       dialog.accept();
                   });
        EXPECT_EQ(editor().SelStart(), c.caret) << c.typed;
        EXPECT_EQ(editor().Text(), "<P>one</P>\r\n<P>two</P>\r\nthree") << "Ctrl+L cut nothing";
    }
    ASSERT_TRUE(editor().SetSelStart(5));
    DriveModal([this] { Choose("EMGoToLine"); }, [](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(editor().SelStart(), 5) << "Cancel goes nowhere";
}

TEST_F(EditMenuTest, MenuCommandsShowTheBusyCursorUntilTheLoopRuns) {
    std::optional<Qt::CursorShape> during;
    // The About command is replaced by one that notes the cursor in force while a command runs. A
    // null override cursor means that none is set.
    Main().Commands().about = [&during] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        during = cursor != nullptr ? std::optional(cursor->shape()) : std::nullopt;
    };
    Choose("HLPAbout");
    EXPECT_EQ(during, Qt::BusyCursor);
    // The busy cursor outlasts the command and goes once events are processed, so the check for
    // none has to come after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace quillfen::testing
