/*
 * Tests the tool window and the menu items that show, dock and raise it, using a real main window
 * and menu bar but an in-memory document. Menu items call functions in a MenuCommands, which the
 * fixture points at a ToolWindowMenu; that object creates the window, closes it and keeps the
 * items' checks and visibility in step. The button tests click in the window and look at the text,
 * the caret and the focus of the document. The last group checks the docking arithmetic alone, in
 * twips and without any window.
 */
#include "shell/tool_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "core/text_buffer.h"
#include "shell/tool_window_menu.h"

namespace quillfen::testing {
namespace {

// The tool window beside a main window with the real menu tree, over an
// in-memory document.
class ToolWindowTest : public ::testing::Test {
  protected:
    // The items are built before the commands are filled in, so each command must be looked up
    // when its item is triggered. A test that swaps a command later relies on the same thing.
    ToolWindowTest() : items(BuildMenuBar(*main.menuBar(), main, commands)) {
        commands.toolVisible = [this] { tools.Visible(); };
        commands.toolAlign = [this] { tools.AlignToolWindow(); };
        commands.toolAlwaysOnTop = [this] { tools.AlwaysOnTop(); };
        // The main window takes ownership of the line edit here, so the fixture does not delete
        // it.
        main.setCentralWidget(focusTarget);
        main.move(198, 120);
        main.resize(386, 400);
        main.show();
        main.activateWindow();
        // EXPECT and not ASSERT, because a googletest ASSERT returns from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    void Choose(const char* item) { items.at(item)->trigger(); }
    void DeleteClosedWindows() {
        // Carries out pending deleteLater() calls at once. No event loop runs between the steps of
        // a test, so a closed window would otherwise still exist when Window() is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TextBuffer text;
    MenuCommands commands;
    QMainWindow main;
    QLineEdit* focusTarget = new QLineEdit;
    MenuItems items;
    // Declared last, because it takes references to the members above: they are built before it
    // and destroyed after it.
    ToolWindowMenu tools{main, items, text, TwipsScale{15, 15}};
};

TEST_F(ToolWindowTest, TenButtonsInOrderFillTheFixedWindow) {
    Choose("TMVisible");
    HTML_Tools* window = tools.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Tools");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // 1584 x 4248 twips at 15 twips per pixel.
    EXPECT_EQ(window->minimumSize(), QSize(106, 283));
    EXPECT_EQ(window->maximumSize(), QSize(106, 283));

    const std::pair<const char*, const char*> expected[] = {
        {"Command2", "Heading"},       {"Command1", "Horizontal Rule"},
        {"Command4", "Paragraph"},     {"Command3", "Line Break"},
        {"Command8", "Normal List"},   {"Command7", "Definition List"},
        {"Command6", "Link / Anchor"}, {"Command5", "Image"},
        {"Command10", "Table"},        {"Command9", "Form"},
    };
    // Qt lists direct children in the order of the parent's child list, so the table above checks
    // that order as well as the names and captions.
    const auto buttons = window->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 10);
    QWidget* previous = nullptr;
    for (int i = 0; i < 10; ++i) {
        const QPushButton* button = buttons[i];
        EXPECT_EQ(button->objectName(), expected[i].first);
        EXPECT_EQ(button->text(), expected[i].second);
        // 1572 x 372 twips, from 60 twips down at steps of 420.
        const int top = (60 + 420 * i) / 15.0 + 0.5;
        EXPECT_EQ(button->geometry(), QRect(0, top, 105, 25)) << expected[i].first;
        if (previous != nullptr) {
            EXPECT_EQ(previous->nextInFocusChain(), button) << "tab order at " << i;
        }
        previous = const_cast<QPushButton*>(button);
    }
}

TEST_F(ToolWindowTest, VisibleCreatesDocksAndClosesTheWindow) {
    QAction* visible = items.at("TMVisible");
    EXPECT_FALSE(visible->isChecked());
    EXPECT_FALSE(items.at("TMAlign")->isVisible());

    Choose("TMVisible");
    ASSERT_NE(tools.Window(), nullptr);
    EXPECT_TRUE(tools.Window()->isVisible());
    EXPECT_TRUE(visible->isChecked());
    EXPECT_TRUE(items.at("TMAlign")->isVisible());
    EXPECT_TRUE(items.at("TMAlways")->isVisible());
    // Docked against the main window's left edge, at its top.
    EXPECT_EQ(tools.Window()->frameGeometry().topRight() + QPoint(1, 0),
              main.frameGeometry().topLeft());

    Choose("TMVisible");
    // Closing only schedules the deletion, so it has to be carried out before Window() can be
    // null.
    DeleteClosedWindows();
    EXPECT_EQ(tools.Window(), nullptr);
    EXPECT_FALSE(visible->isChecked());
    EXPECT_FALSE(items.at("TMAlign")->isVisible());
    EXPECT_FALSE(items.at("TMAlways")->isVisible());
}

TEST_F(ToolWindowTest, CloseBoxRunsTheCloseStepButKeepsTheOnTopCheck) {
    Choose("TMVisible");
    Choose("TMAlways");
    ASSERT_TRUE(items.at("TMAlways")->isChecked());
    tools.Window()->close();
    DeleteClosedWindows();
    EXPECT_EQ(tools.Window(), nullptr);
    EXPECT_FALSE(items.at("TMVisible")->isChecked());
    EXPECT_FALSE(items.at("TMAlways")->isVisible());
    // The check outlives the window, although its item is hidden. The item's check and the band of
    // the next window can therefore disagree, which the steps below go through.
    EXPECT_TRUE(items.at("TMAlways")->isChecked());

    // Shown again, it starts in the ordinary band; the next Always On Top
    // takes the check away and keeps it there.
    Choose("TMVisible");
    EXPECT_FALSE(tools.Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Choose("TMAlways");
    EXPECT_FALSE(items.at("TMAlways")->isChecked());
    EXPECT_FALSE(tools.Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ToolWindowTest, AlwaysOnTopTwiceReturnsToTheOrdinaryBandInPlace) {
    Choose("TMVisible");
    HTML_Tools* window = tools.Window();
    // Moved away from the docked place, so that a change of band that docked the window again
    // would show in the geometry.
    window->move(50, 70);
    const QRect before = window->frameGeometry();
    main.activateWindow();
    focusTarget->setFocus();
    // The focus must really be in the main window before the change of band, or the later focus
    // checks would say nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    Choose("TMAlways");
    EXPECT_TRUE(items.at("TMAlways")->isChecked());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
    // Changing window flags makes Qt hide the window, and it has to be shown again. Place,
    // visibility and focus are all compared because each could be lost on the way.
    EXPECT_EQ(window->frameGeometry(), before);
    EXPECT_EQ(QApplication::focusWidget(), focusTarget);

    Choose("TMAlways");
    EXPECT_FALSE(items.at("TMAlways")->isChecked());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry(), before);
    EXPECT_EQ(QApplication::focusWidget(), focusTarget);
}

TEST_F(ToolWindowTest, MovingTheMainWindowWaitsForAlignOrTheTableKey) {
    Choose("TMVisible");
    HTML_Tools* window = tools.Window();
    const QPoint docked = window->pos();
    main.move(300, 200);
    // Moving the main window alone does not take the tool window along; docking happens only on
    // request.
    EXPECT_EQ(window->pos(), docked);

    // Only a lower-case q on the Table button re-docks.
    QTest::keyClick(window->tableButton, 'Q');
    // Neither the capital on the right button nor the right letter on another button may dock the
    // window.
    QTest::keyClick(window->headingButton, 'q');
    EXPECT_EQ(window->pos(), docked);
    const int width = window->frameGeometry().width();
    QTest::keyClick(window->tableButton, 'q');
    // The right edge of the tool window meets the main window's new left edge at 300, so its left
    // edge is 300 less its own width.
    EXPECT_EQ(window->pos(), QPoint(300 - width, 200));

    main.move(250, 150);
    Choose("TMAlign");
    EXPECT_EQ(window->pos(), QPoint(250 - width, 150));
}

TEST_F(ToolWindowTest, HiddenItemsShortcutsDoNothing) {
    int runs = 0;
    // Counters take the place of the real commands, so the test sees whether a key reached its
    // command without any window changing.
    commands.toolAlign = [&] { ++runs; };
    commands.toolAlwaysOnTop = [&] { ++runs; };
    QTest::keyClick(focusTarget, Qt::Key_F2);
    QTest::keyClick(focusTarget, Qt::Key_F3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(tools.Window(), nullptr);

    // The same keys work once the items are shown.
    QTest::keyClick(focusTarget, Qt::Key_F4);
    ASSERT_NE(tools.Window(), nullptr);
    // Showing the tool window may have moved the activation, and the shortcuts belong to the main
    // window, so it is made active again first.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(focusTarget, Qt::Key_F2);
    QTest::keyClick(focusTarget, Qt::Key_F3);
    // One run for each of the two keys; the presses made while the items were hidden have added
    // nothing.
    EXPECT_EQ(runs, 2);
}

struct InsertCase {
    const char* button;
    const char* before;
    int selStart;
    int selLength;
    const char* after;
};

// The case as the test's name shows it.
void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << c.button << " over " << c.selLength << " at " << c.selStart;
}

class ToolWindowInsertTest : public ToolWindowTest,
                             public ::testing::WithParamInterface<InsertCase> {};

TEST_P(ToolWindowInsertTest, InsertsAtTheCaretAndReturnsTheFocus) {
    const auto& c = GetParam();
    text.SetText(c.before);
    ASSERT_TRUE(text.SetSelStart(c.selStart));
    ASSERT_TRUE(text.SetSelLength(c.selLength));
    // The focus is taken away first, so that having it at the end shows the button gave it back.
    text.LoseFocus();
    Choose("TMVisible");
    auto* button = tools.Window()->findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(text.Text(), c.after);
    // Both inserted tags are four characters and a CR LF, six in all. With 5 as the start the
    // caret ends at 11. A case whose button inserts another length would need its own expected
    // position.
    EXPECT_EQ(text.SelStart(), c.selStart + 6);
    EXPECT_EQ(text.SelLength(), 0);
    EXPECT_TRUE(text.HasFocus());
}

// The second case selects the six characters after Hello, which the insertion replaces; the third
// inserts between a and b and leaves b behind the caret.
INSTANTIATE_TEST_SUITE_P(Buttons, ToolWindowInsertTest,
                         ::testing::Values(InsertCase{"Command3", "Hello", 5, 0, "Hello<BR>\r\n"},
                                           InsertCase{"Command3", "Hello world", 5, 6,
                                                      "Hello<BR>\r\n"},
                                           InsertCase{"Command1", "ab", 1, 0, "a<HR>\r\nb"}));

// Each builder gives the editor the focus back itself when its window has
// closed (see the builder button tests over the whole program); the tool
// window does not do it a second time.
TEST_F(ToolWindowTest, BuilderButtonsRunTheirBuilderAndLeaveTheFocusToIt) {
    std::string ran;
    auto& hooks = tools.Hooks();
    hooks.heading = [&] { ran += "heading "; };
    hooks.table = [&] { ran += "table "; };
    hooks.form = [&] { ran += "form "; };
    Choose("TMVisible");
    // The document starts without the focus, so finding it there after the clicks would mean the
    // tool window had set it.
    text.LoseFocus();
    QTest::mouseClick(tools.Window()->headingButton, Qt::LeftButton);
    QTest::mouseClick(tools.Window()->tableButton, Qt::LeftButton);
    QTest::mouseClick(tools.Window()->formButton, Qt::LeftButton);
    EXPECT_EQ(ran, "heading table form ");
    EXPECT_FALSE(text.HasFocus());
}

struct DockCase {
    const char* what;
    // Twips, as is the expected place; no conversion to pixels takes part in these cases.
    TwipsRect main;
    bool maximised;
    QPoint expected;
};

// The case as the test's name shows it.
void PrintTo(const DockCase& c, std::ostream* out) {
    *out << c.what;
}

class DockTest : public ::testing::TestWithParam<DockCase> {};

TEST_P(DockTest, PlacesTheToolWindow) {
    const auto& c = GetParam();
    // The width of the tool window is 1584 twips, so the initial place is 2964 - 1584 = 1380
    // across, with the main window's own top.
    EXPECT_EQ(DockedPlace(c.main, c.maximised, 9600, HTML_Tools::kWidth), c.expected) << c.what;
}

// A result below zero is held at 0: 1000 - 1584 is -584 and becomes 0, and a top of -300 becomes
// 0. When maximised the main window's left edge is not used that way: 7996 + 1584 is 9580, 20
// short of the 9600 passed in.
INSTANTIATE_TEST_SUITE_P(
    Examples, DockTest,
    ::testing::Values(DockCase{"initial place", {2964, 1800, 5784, 6348}, false, {1380, 1800}},
                      DockCase{"maximised", {-60, -60, 9720, 7320}, true, {7996, 600}},
                      DockCase{"too far left", {1000, 1800, 5784, 6348}, false, {0, 1800}},
                      DockCase{"above the screen", {2964, -300, 5784, 6348}, false, {1380, 0}},
                      DockCase{"both", {-200, -300, 5784, 6348}, false, {0, 0}}));

}  // namespace
}  // namespace quillfen::testing
