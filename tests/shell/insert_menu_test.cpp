/*
 * Checks that choosing an item of the Insert menu does the same as pressing the matching button in
 * the tool window. Each case names a menu item, a button and a way to fill in the builder's
 * window. The test runs both commands from the same freshly reset page, with an empty undo
 * history, and compares the text, the caret and the number of prompts. It then undoes and redoes
 * the menu's insertion in one step each. A separate test looks at the letters underlined in the
 * menu's captions.
 */
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "shell/application_fixture.h"
#include "shell/tool_window.h"
#include "shell/tool_window_menu.h"
#include "support/modal_script.h"

namespace quillfen::testing {
namespace {

// The caret is put at 8 in this page: six characters of the opening tag, then CR and LF, so
// insertions land right before the closing tag.
constexpr char kPage[] = "<BODY>\r\n</BODY>";

// How a builder's window is filled in before its Ok.
enum class Fill { NoWindow, CreateGrid, FirstField, EveryFieldThenAdd };

struct InsertCase {
    const char* item;
    const char* button;
    Fill fill;
};

// The case as the test's name shows it.
void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << c.item;
}

// Looks through nested children too and compares the raw text, so a mnemonic's ampersand must be
// given, as in "&Ok". Hidden buttons are passed over; nullptr means that no visible button
// matches.
QAbstractButton* Captioned(QDialog& dialog, const QString& caption) {
    for (auto* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == caption && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

class InsertMenu : public ApplicationTest, public ::testing::WithParamInterface<InsertCase> {
  protected:
    void SetUp() override {
        // No etiquette questions about images: the windows are only confirmed.
        WriteSettings("\"\",\"\",0,1,1,0,1,1,1,1,1\r\n");
        Start();
        ASSERT_NE(app->Tools().Window(), nullptr);
    }
    void Reset() {
        editor().SetText(kPage);
        ASSERT_TRUE(editor().SetSelStart(8));
        // Setting the text may itself be undoable. With the history emptied here, a single Undo
        // after the command must bring back exactly kPage, and a builder that made two steps would
        // be caught.
        Main().EditorWidget().SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    }
    // Runs the command, filling in and confirming the builder's window;
    // returns the page and caret it leaves.
    std::pair<std::string, Pos> Run(const std::function<void()>& command) {
        Reset();
        const Fill fill = GetParam().fill;
        if (fill == Fill::NoWindow) {
            command();
        } else {
            DriveModalThenClose(command, [fill](QDialog* dialog) {
                const auto fields = dialog->findChildren<QLineEdit*>();
                for (QLineEdit* field : fields) {
                    // front() is safe to call here because the loop body runs just when the list
                    // has a field.
                    if (fill == Fill::EveryFieldThenAdd ||
                        (fill == Fill::FirstField && field == fields.front())) {
                        field->setText("x");
                    }
                }
                if (fill == Fill::EveryFieldThenAdd) {
                    ASSERT_NE(Captioned(*dialog, "Add"), nullptr);
                    Captioned(*dialog, "Add")->click();
                }
                if (fill == Fill::CreateGrid) {
                    ASSERT_NE(Captioned(*dialog, QString::fromUtf8("«Create»")), nullptr);
                    Captioned(*dialog, QString::fromUtf8("«Create»"))->click();
                }
                // A window without a visible Ok button is confirmed with the Return key instead.
                if (QAbstractButton* ok = Captioned(*dialog, "&Ok")) {
                    ok->click();
                } else {
                    QTest::keyClick(dialog, Qt::Key_Return);
                }
            });
        }
        return {editor().Text(), editor().SelStart()};
    }
};

TEST_P(InsertMenu, DoesWhatTheToolButtonDoesInOneUndoStep) {
    const InsertCase& c = GetParam();
    QPushButton* button = app->Tools().Window()->findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr);
    const auto byButton = Run([button] { button->click(); });
    const std::size_t promptsByButton = prompts.shown().size();
    const auto byMenu = Run([this, &c] { Choose(c.item); });
    EXPECT_EQ(byMenu, byButton);
    // The count runs on across both runs, so equal behaviour doubles it: one prompt by the button
    // must make two in all.
    EXPECT_EQ(prompts.shown().size(), 2 * promptsByButton);
    EXPECT_NE(byMenu.first, kPage) << "the builder inserted nothing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor().HasFocus(); }));
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(), kPage);
    Choose("EMRedo");
    EXPECT_EQ(editor().Text(), byMenu.first);
}

// The generated test names are the menu item names, which works because they are unique and hold
// letters only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    EveryBuilder, InsertMenu,
    ::testing::Values(InsertCase{"IMHeading", "Command2", Fill::FirstField},
                      InsertCase{"IMRule", "Command1", Fill::NoWindow},
                      InsertCase{"IMParagraph", "Command4", Fill::FirstField},
                      InsertCase{"IMLineBreak", "Command3", Fill::NoWindow},
                      InsertCase{"IMNormalList", "Command8", Fill::EveryFieldThenAdd},
                      InsertCase{"IMDefinitionList", "Command7", Fill::EveryFieldThenAdd},
                      InsertCase{"IMLinkAnchor", "Command6", Fill::FirstField},
                      InsertCase{"IMImage", "Command5", Fill::FirstField},
                      InsertCase{"IMTable", "Command10", Fill::CreateGrid},
                      InsertCase{"IMForm", "Command9", Fill::EveryFieldThenAdd}),
    [](const ::testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.item); });

TEST(InsertMenuKeys, EveryBuilderHasItsOwnLetter) {
    Quillfen window(TwipsScale{15, 15});
    std::vector<QChar> letters;
    for (const QAction* action : window.Item("InsertMenu").menu()->actions()) {
        const QString text = action->text();
        const auto amp = text.indexOf('&');
        ASSERT_GE(amp, 0) << text.toStdString();
        // Lower case makes "&H" and "&h" count as the same key, as they are for Alt and a letter.
        const QChar letter = text.at(amp + 1).toLower();
        EXPECT_EQ(std::count(letters.begin(), letters.end(), letter), 0) << text.toStdString();
        letters.push_back(letter);
    }
    EXPECT_EQ(letters.size(), 10u);
}

}  // namespace
}  // namespace quillfen::testing
