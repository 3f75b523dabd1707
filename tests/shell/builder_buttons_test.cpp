/*
 * Drives the windows that build HTML from the tool window's buttons and from menu items, in a
 * whole running application. The fixture starts the program with a small page and the caret
 * between its tags; each test then opens a window through DriveModal, whose second function types
 * into the dialog or closes it, and afterwards checks the editor's text, caret or focus. The last
 * test opens no window and checks the colours that a scan gives the tags.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "shell/application_fixture.h"
#include "shell/tool_window.h"
#include "shell/tool_window_menu.h"
#include "support/modal_script.h"
#include "windows/docset_dialog.h"

namespace quillfen::testing {
namespace {

class BuilderButtonsTest : public ApplicationTest {
  protected:
    // The default settings line has the tools box checked, and the tests need the tool window it
    // brings. Position 8 is just after "<BODY>" (6 characters) and its CR LF (2), so insertions
    // land between the two tags.
    void SetUp() override {
        WriteSettings(SettingsLine());
        Start();
        ASSERT_NE(app->Tools().Window(), nullptr);
        editor().SetText("<BODY>\r\n</BODY>");
        ASSERT_TRUE(editor().SetSelStart(8));
    }
    QPushButton* Button(const char* name) {
        return app->Tools().Window()->findChild<QPushButton*>(name);
    }
};

// Both fields are Qt object names: the button to click and the dialog expected to open. Two
// buttons may share a window, as Command2 and Command4 do.
struct ButtonCase {
    const char* button;
    const char* window;
};

// The case as the test's name shows it.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.button;
}

class EveryBuilderButton : public BuilderButtonsTest,
                           public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(EveryBuilderButton, OpensItsWindowAndGivesTheFocusBack) {
    QPushButton* button = Button(GetParam().button);
    ASSERT_NE(button, nullptr);
    QString opened;
    // The name is copied while the dialog is open, and the dialog must be closed in here, since
    // the click returns only once its modal window has ended.
    DriveModal([&] { button->click(); },
               [&](QDialog& dialog) {
                   opened = dialog.objectName();
                   dialog.reject();
               });
    EXPECT_EQ(opened, GetParam().window);
    EXPECT_EQ(editor().Text(), "<BODY>\r\n</BODY>") << "a closed window inserts nothing";
    // Focus may come back only after further events, so this waits with the event loop running
    // instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor().HasFocus(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, EveryBuilderButton,
    ::testing::Values(ButtonCase{"Command2", "HTML_Info"}, ButtonCase{"Command4", "HTML_Info"},
                      ButtonCase{"Command8", "HTML_NumList"},
                      ButtonCase{"Command7", "HTML_DefList"}, ButtonCase{"Command6", "HTML_Anchor"},
                      ButtonCase{"Command5", "HTML_Image"}, ButtonCase{"Command10", "HTML_Table"},
                      ButtonCase{"Command9", "HTML_Form"}));

TEST_F(BuilderButtonsTest, HeadingFromTheToolWindowLandsAtTheCaret) {
    DriveModal([&] { Button("Command2")->click(); },
               [&](QDialog& dialog) {
                   Type("Welcome");
                   PressMnemonic(dialog, Qt::Key_O);
               });
    EXPECT_EQ(editor().Text(), "<BODY>\r\n<H1> Welcome </H1>\r\n</BODY>");
    // 8 characters before the insertion, 18 for "<H1> Welcome </H1>" and 2 for its CR LF make 28:
    // the caret stands at the start of "</BODY>".
    EXPECT_EQ(editor().SelStart(), 28);
}

TEST_F(BuilderButtonsTest, EasyHtmlBuildsAWholePage) {
    prompts.AnswerNo();  // the page set up above counts as changed
    DriveModal([&] { Choose("FMEasy"); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.objectName(), "HTML_NewPage");
                   Type("Home");
                   Press(Qt::Key_Tab);
                   Type("Hello");
                   Press(Qt::Key_Tab);
                   Press(Qt::Key_Return);  // Create
               });
    const std::string text = editor().Text();
    EXPECT_NE(text.find("<TITLE>Home</TITLE>"), std::string::npos) << text;
    EXPECT_NE(text.find("<P>Hello</P>"), std::string::npos) << text;
    EXPECT_EQ(Main().windowTitle(), "Quillfen - New Document");
    EXPECT_EQ(app->Title().Text(), "Home");
}

TEST_F(BuilderButtonsTest, DocumentSettingsTitleReachesTitleAndAddressLine) {
    // The answer has to be queued before FMHtml is chosen, because the page from SetUp counts as
    // changed here as well.
    prompts.AnswerNo();
    Choose("FMHtml");
    DriveModal([&] { Choose("TMDocSet"); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(Focused(), "Title1");
                   // Selecting the old title first makes the typed text replace it instead of
                   // adding to it.
                   Find<QLineEdit>(dialog, "Title1")->selectAll();
                   Type("My Page");
                   PressMnemonic(dialog, Qt::Key_O);
               });
    const std::string text = editor().Text();
    EXPECT_NE(text.find("<TITLE>My Page</TITLE>"), std::string::npos) << text;
    EXPECT_NE(text.find("<ADDRESS>My Page / "), std::string::npos) << text;
}

TEST_F(BuilderButtonsTest, ScanPaintsTagsUntilTheNextKey) {
    FocusEditor();
    Choose("TMScan");
    EXPECT_EQ(editor().ColorAt(0), kBrightBlue);
    EXPECT_EQ(editor().ColorAt(8), kBrightBlue);
    EXPECT_EQ(editor().SelStart(), 8) << "the caret is where it was";
    // Shift alone types no character, yet it is enough to take the colours away again. Positions 0
    // and 8 are the "<" of the opening and the closing tag.
    QTest::keyClick(Main().findChild<QWidget*>("Text1"), Qt::Key_Shift);
    EXPECT_EQ(editor().ColorAt(0), kBlack);
    EXPECT_EQ(editor().ColorAt(8), kBlack);
}

}  // namespace
}  // namespace quillfen::testing
