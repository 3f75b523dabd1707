/*
 * Tests the main window's menus, its layout and the commands reached by key or by menu. The menu
 * tests flatten the menu bar into rows in the order a reader meets them, pick out those named in
 * an expected table, and compare the two, so order and properties are checked together. The layout
 * tests size a shown window in twips and read back where the editor was placed. The last two
 * fixtures start the whole program, send it keys or choose items by name, and look at the text,
 * files, titles and prompts that result.
 */
#include "shell/main_window.h"

#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <iterator>

#include "core/editor_buffer.h"
#include "shell/application_fixture.h"
#include "shell/tool_window_menu.h"
#include "support/modal_script.h"
#include "windows/find_window.h"
#include "windows/options_dialog.h"

namespace quillfen::testing {
namespace {

// One menu item with its place in the tree flattened to the name of its parent, which is empty for
// the menus of the bar itself. Separators have the caption "-".
struct MenuRow {
    std::string name;
    std::string parent;
    std::string caption;
    std::string shortcut;
    bool visible;
    bool checkable;
    bool checked;
    // The defaulted comparison covers all the fields, so a changed shortcut or a flipped check
    // mark fails a test just as a changed caption does.
    friend bool operator==(const MenuRow&, const MenuRow&) = default;
    // GoogleTest prints rows with this when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const MenuRow& r) {
        return out << r.name << " in " << r.parent << " '" << r.caption << "' [" << r.shortcut
                   << "] visible=" << r.visible << " checkable=" << r.checkable
                   << " checked=" << r.checked;
    }
};

// Appends depth first: an item's row comes before the rows of its submenu, and those come before
// its next sibling. FMNew is thus followed by FMHtml and FMEasy, and then by FMOpen. The expected
// tables are written in the same order and must stay so.
void Collect(const QList<QAction*>& actions, const std::string& parent,
             std::vector<MenuRow>& rows) {
    for (const QAction* action : actions) {
        rows.push_back({action->objectName().toStdString(), parent,
                        action->isSeparator() ? "-" : action->text().toStdString(),
                        action->shortcut().toString(QKeySequence::PortableText).toStdString(),
                        action->isVisible(), action->isCheckable(), action->isChecked()});
        if (const QMenu* menu = action->menu()) {
            // A submenu and the action that opens it must share one name, because the rows below
            // take the action's name as their parent.
            EXPECT_EQ(menu->objectName(), action->objectName());
            Collect(menu->actions(), action->objectName().toStdString(), rows);
        }
    }
}

// The menu tree as it was before the editing additions: every item, in
// order, with its caption, shortcut and state at start.
const std::vector<MenuRow> kOriginalMenu = {
    {"FileMenu", "", "&File", "", true, false, false},
    {"FMNew", "FileMenu", "&New", "", true, false, false},
    {"FMHtml", "FMNew", "&Html", "Ctrl+N", true, false, false},
    {"FMEasy", "FMNew", "&Easy Html", "Ctrl+E", true, false, false},
    {"FMOpen", "FileMenu", "&Open", "Ctrl+O", true, false, false},
    {"FMSave", "FileMenu", "&Save", "Ctrl+S", true, false, false},
    {"FMSaveAs", "FileMenu", "Save &As", "Ctrl+A", true, false, false},
    {"FMSep", "FileMenu", "-", "", true, false, false},
    {"FMPreview", "FileMenu", "&Preview", "", true, false, false},
    {"FMSep2", "FileMenu", "-", "", true, false, false},
    {"FMExit", "FileMenu", "E&xit", "", true, false, false},
    {"EditMenu", "", "&Edit", "", true, false, false},
    {"EMCut", "EditMenu", "Cu&t", "Ctrl+X", true, false, false},
    {"EMCopy", "EditMenu", "&Copy", "Ctrl+C", true, false, false},
    {"EMPaste", "EditMenu", "&Paste", "Ctrl+V", true, false, false},
    {"EMDelete", "EditMenu", "&Delete", "Del", true, false, false},
    {"ToolMenu", "", "&Tools", "", true, false, false},
    {"TMScan", "ToolMenu", "&Scan Document", "", true, false, false},
    {"TMDocSet", "ToolMenu", "&Document Settings", "", true, false, false},
    {"TMAddress", "ToolMenu", "&Update Address", "", true, false, false},
    {"TMTools", "ToolMenu", "&Tool Window", "", true, false, false},
    {"TMAlign", "TMTools", "&Align", "F2", false, false, false},
    {"TMAlways", "TMTools", "Always &On Top", "F3", false, true, false},
    {"TMVisible", "TMTools", "&Visible", "F4", true, true, false},
    {"TMSep", "ToolMenu", "-", "", true, false, false},
    {"TMOptions", "ToolMenu", "&Options", "", true, false, false},
    {"HelpMenu", "", "&Help", "", true, false, false},
    {"HLPAbout", "HelpMenu", "&About", "", true, false, false},
};

// The items the editing additions put around the original ones.
const std::vector<MenuRow> kAddedItems = {
    {"FMNewWindow", "FileMenu", "New &Window", "Ctrl+Shift+N", true, false, false},
    {"FMRecent", "FileMenu", "Open &Recent", "", true, false, false},
    {"FMRecentSep", "FMRecent", "-", "", true, false, false},
    {"FMRecentClear", "FMRecent", "&Clear", "", true, false, false},
    {"EMSep", "EditMenu", "-", "", true, false, false},
    {"EMUndo", "EditMenu", "&Undo", "Ctrl+Z", true, false, false},
    {"EMRedo", "EditMenu", "&Redo", "Ctrl+Y", true, false, false},
    {"EMSep2", "EditMenu", "-", "", true, false, false},
    {"EMFind", "EditMenu", "&Find\u2026", "Ctrl+F", true, false, false},
    {"EMFindNext", "EditMenu", "Find &Next", "Ctrl+G", true, false, false},
    {"EMFindPrevious", "EditMenu", "Find Pre&vious", "Ctrl+Shift+G", true, false, false},
    {"EMReplace", "EditMenu", "R&eplace\u2026", "Ctrl+H", true, false, false},
    {"EMGoToLine", "EditMenu", "&Go to Line\u2026", "Ctrl+L", true, false, false},
    {"EMSep3", "EditMenu", "-", "", true, false, false},
    {"EMSelectAll", "EditMenu", "Select &All", "Ctrl+Shift+A", true, false, false},
    {"ViewMenu", "", "&View", "", true, false, false},
    {"VMLineNumbers", "ViewMenu", "Line &Numbers", "", true, true, false},
    {"VMColourTags", "ViewMenu", "&Colour Tags As You Type", "", true, true, false},
    {"InsertMenu", "", "&Insert", "", true, false, false},
    {"IMHeading", "InsertMenu", "&Heading", "", true, false, false},
    {"IMRule", "InsertMenu", "Horizontal &Rule", "", true, false, false},
    {"IMParagraph", "InsertMenu", "&Paragraph", "", true, false, false},
    {"IMLineBreak", "InsertMenu", "Line &Break", "", true, false, false},
    {"IMNormalList", "InsertMenu", "&Normal List", "", true, false, false},
    {"IMDefinitionList", "InsertMenu", "&Definition List", "", true, false, false},
    {"IMLinkAnchor", "InsertMenu", "&Link / Anchor", "", true, false, false},
    {"IMImage", "InsertMenu", "&Image", "", true, false, false},
    {"IMTable", "InsertMenu", "&Table", "", true, false, false},
    {"IMForm", "InsertMenu", "&Form", "", true, false, false},
};

// The help with the writing: closing tags and spelling.
const std::vector<MenuRow> kWritingItems = {
    {"EMCloseTag", "EditMenu", "C&lose Tag", "Ctrl+Shift+T", true, false, false},
    {"VMCloseTags", "ViewMenu", "Close &Tags As You Type", "", true, true, false},
    {"VMSpelling", "ViewMenu", "Check &Spelling As You Type", "", true, true, false},
    {"VMSpellingLanguage", "ViewMenu", "Spelling &Language", "", true, false, false},
    {"TMSpelling", "ToolMenu", "S&pelling\u2026", "F7", true, false, false},
};

// The Encoding submenu and the site tools, which came before the editing
// additions.
const std::vector<MenuRow> kEncodingAndSiteItems = {
    {"VMEncoding", "ViewMenu", "&Encoding", "", true, false, false},
    {"VMEncUTF8", "VMEncoding", "UTF-8", "", true, true, false},
    {"VMEncWindows1252", "VMEncoding", "Windows-1252", "", true, true, false},
    {"VMEncISO88591", "VMEncoding", "ISO-8859-1", "", true, true, false},
    {"VMEncISO885915", "VMEncoding", "ISO-8859-15", "", true, true, false},
    {"VMEncISO88592", "VMEncoding", "ISO-8859-2", "", true, true, false},
    {"VMEncWindows1251", "VMEncoding", "Windows-1251", "", true, true, false},
    {"VMEncKOI8R", "VMEncoding", "KOI8-R", "", true, true, false},
    {"VMEncShiftJIS", "VMEncoding", "Shift_JIS", "", true, true, false},
    {"VMEncEUCJP", "VMEncoding", "EUC-JP", "", true, true, false},
    {"VMEncGB18030", "VMEncoding", "GB18030", "", true, true, false},
    {"VMEncBig5", "VMEncoding", "Big5", "", true, true, false},
    {"VMEncEUCKR", "VMEncoding", "EUC-KR", "", true, true, false},
    {"VMEncUTF16LE", "VMEncoding", "UTF-16LE", "", true, true, false},
    {"VMEncUTF16BE", "VMEncoding", "UTF-16BE", "", true, true, false},
    {"VMEncUTF32LE", "VMEncoding", "UTF-32LE", "", true, true, false},
    {"VMEncUTF32BE", "VMEncoding", "UTF-32BE", "", true, true, false},
    {"VMEncSep", "VMEncoding", "-", "", true, false, false},
    {"VMEncConvert", "VMEncoding", "Convert to UTF-8\u2026", "", true, false, false},
    {"TMCheck", "ToolMenu", "&Check Page", "", true, false, false},
    {"TMSite", "ToolMenu", "Update S&ite\u2026", "", true, false, false},
    {"TMCheckLinks", "ToolMenu", "Check Site &Links\u2026", "", true, false, false},
    {"TMFindSite", "ToolMenu", "&Find in Site\u2026", "Ctrl+Shift+F", true, false, false},
    {"TMUndoSite", "ToolMenu", "Undo Site &Replace", "", true, false, false},
};

// Compares names alone, so an item whose caption or state has changed is still found, and the
// fuller comparison can then report the difference.
bool Named(const std::vector<MenuRow>& rows, const std::string& name) {
    return std::any_of(rows.begin(), rows.end(), [&](const MenuRow& r) { return r.name == name; });
}

// Every item the menu bar holds, in order.
std::vector<MenuRow> MenuRows(const QMenuBar& bar) {
    std::vector<MenuRow> rows;
    Collect(bar.actions(), "", rows);
    return rows;
}

// The rows of the items that `table` names, in the menus' order.
std::vector<MenuRow> Among(const std::vector<MenuRow>& rows, const std::vector<MenuRow>& table) {
    std::vector<MenuRow> among;
    // The order comes from the menus and not from the table, so comparing the result with the
    // table also checks the order. An item missing from the menus makes the result shorter, and a
    // name used twice makes it longer.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(among),
                 [&](const MenuRow& r) { return Named(table, r.name); });
    return among;
}

// The original items among everything the menu bar holds: in their order,
// each as it was.
void ExpectOriginalMenuKept(const QMenuBar& bar) {
    const std::vector<MenuRow> original = Among(MenuRows(bar), kOriginalMenu);
    // The sizes must agree before the loop indexes both lists. Going row by row then names the row
    // that differs instead of printing two whole tables.
    ASSERT_EQ(original.size(), kOriginalMenu.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(original[i], kOriginalMenu[i]) << "row " << i;
    }
}

TEST(MainWindow, OriginalMenuTreeKeptAmongTheAdditions) {
    Quillfen window(TwipsScale{15, 15});
    ExpectOriginalMenuKept(*window.menuBar());
    EXPECT_EQ(window.objectName(), "Quillfen");
    EXPECT_EQ(window.windowTitle(), "Quillfen");
    EXPECT_EQ(window.EditorWidget().objectName(), "Text1");
}

// Check Page and Update Site stand with the other page tools, right after
// Update Address.
TEST(MainWindow, SiteToolsFollowUpdateAddress) {
    Quillfen window(TwipsScale{15, 15});
    const std::vector<MenuRow> rows = MenuRows(*window.menuBar());
    const auto address = std::find_if(rows.begin(), rows.end(),
                                      [](const MenuRow& r) { return r.name == "TMAddress"; });
    // The checks below read two rows past TMAddress, so the item itself and two more must fit
    // before the end.
    ASSERT_LE(address + 3, rows.end());
    EXPECT_EQ(address[1].name, "TMCheck");
    EXPECT_EQ(address[2].name, "TMSite");
}

// The menus hold the items of the four tables, each as designed, and
// nothing else.
TEST(MainWindow, NothingStandsInTheMenusButTheItemsDesigned) {
    Quillfen window(TwipsScale{15, 15});
    const std::vector<MenuRow> rows = MenuRows(*window.menuBar());
    EXPECT_EQ(Among(rows, kEncodingAndSiteItems), kEncodingAndSiteItems);
    EXPECT_EQ(Among(rows, kWritingItems), kWritingItems);
    for (const MenuRow& row : rows) {
        EXPECT_TRUE(Named(kOriginalMenu, row.name) || Named(kAddedItems, row.name) ||
                    Named(kEncodingAndSiteItems, row.name) || Named(kWritingItems, row.name))
            << row;
    }
    // The loop above proves that no row is a stranger, but would accept a known name twice. The
    // total closes that gap: 28 original, 29 added, 24 encoding and site rows and 5 writing rows
    // make 86.
    EXPECT_EQ(rows.size(), kOriginalMenu.size() + kAddedItems.size() +
                               kEncodingAndSiteItems.size() + kWritingItems.size());
}

TEST(MainWindow, AdditionsInTheirPlacesWithKeysOfTheirOwn) {
    Quillfen window(TwipsScale{15, 15});
    const std::vector<MenuRow> rows = MenuRows(*window.menuBar());
    // Each one as designed, in this order (other additions may stand among
    // them).
    const std::vector<MenuRow> added = Among(rows, kAddedItems);
    ASSERT_EQ(added.size(), kAddedItems.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(added[i], kAddedItems[i]) << "row " << i;
    }
    // The menus in the menu bar: View and Insert between Edit and Tools.
    std::vector<std::string> menus;
    // These are the bar's own actions, without their submenus, so the list holds just the
    // top-level menus from left to right.
    for (const QAction* action : window.menuBar()->actions()) {
        menus.push_back(action->objectName().toStdString());
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"FileMenu", "EditMenu", "ViewMenu", "InsertMenu",
                                               "ToolMenu", "HelpMenu"}));
    // Open Recent follows Open; the new Edit items follow Delete.
    const auto at = [&rows](const char* name) {
        return std::find_if(rows.begin(), rows.end(),
                            [&](const MenuRow& r) { return r.name == name; }) -
               rows.begin();
    };
    EXPECT_EQ(at("FMRecent"), at("FMOpen") + 1);
    EXPECT_EQ(at("EMSep"), at("EMDelete") + 1);
    // The Encoding submenu follows in the View menu.
    EXPECT_EQ(at("VMEncoding"), at("VMColourTags") + 1);
    EXPECT_EQ(rows[std::size_t(at("VMEncoding"))].parent, "ViewMenu");
    // Redo has Ctrl+Shift+Z besides, and no key is taken twice.
    EXPECT_EQ(window.Item("EMRedo").shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    std::vector<QKeySequence> keys;
    // Takes in all actions below the window, hidden ones and those outside the menus included,
    // since two actions with one shortcut make it ambiguous in Qt and neither is triggered
    // normally.
    for (const QAction* action : window.findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            ASSERT_FALSE(key.isEmpty()) << action->objectName().toStdString();
            EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0)
                << key.toString().toStdString() << " twice";
            keys.push_back(key);
        }
    }
}

// Alt and a letter reach one item of a menu: a letter two items shared would
// only move between them.
TEST(MainWindow, NoMenuGivesOneLetterToTwoItems) {
    Quillfen window(TwipsScale{15, 15});
    for (const QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        std::vector<QChar> letters;
        for (const QAction* action : menu->actions()) {
            const QString caption = action->text();
            const qsizetype amp = caption.indexOf('&');
            // Hidden items and separators can't be reached by letter, and an ampersand at the very
            // end has no letter after it. Captions without an ampersand, such as the encodings'
            // names, don't take part either.
            if (!action->isVisible() || action->isSeparator() || amp < 0 ||
                amp + 1 >= caption.size()) {
                continue;
            }
            // Letters are compared in lower case and within one menu at a time: "Save &As" takes
            // 'a' in the File menu and leaves it free for "Select &All" in the Edit menu.
            const QChar letter = caption[amp + 1].toLower();
            EXPECT_EQ(std::count(letters.begin(), letters.end(), letter), 0)
                << menu->objectName().toStdString() << ": " << caption.toStdString();
            letters.push_back(letter);
        }
    }
}

// Tab stops every 720 twips: 48 pixels at 96 dpi, 60 at 120, 72 at 144. The
// editor spaces them in whole spaces, so each one stands within half a space
// (and the pixel the position is cut to) of its exact place.
TEST(MainWindow, TabStopsEvery720Twips) {
    using Sci = QsciScintillaBase;
    for (const int twipsPerPixel : {15, 12, 10}) {
        Quillfen window(TwipsScale{twipsPerPixel, twipsPerPixel});
        QsciScintilla& editor = window.EditorWidget();
        // Each tab is one character, so text position 1 stands at the first stop, 2 at the second
        // and 3 at the third, where the "x" is.
        window.Editor().SetText("\t\t\tx");
        // The width comes back in whole pixels. Measuring 64 spaces and dividing keeps the
        // rounding error of a single space small.
        const double space =
            editor.SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_DEFAULT),
                                 std::string(64, ' ').c_str()) /
            64.0;
        // Position 0 doesn't stand at pixel 0 when there is a margin, so distances are taken from
        // here.
        const long start = editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, 0L);
        const double pitch = 720.0 / twipsPerPixel;
        for (long stop = 1; stop <= 3; ++stop) {
            const long x = editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, stop) - start;
            // The tabs follow one another, so their rounding errors add up and the tolerance grows
            // with the stop. With spaces 8 pixels wide at 15 twips per pixel, the third stop is
            // due at 144 and may be off by 3 * 8 / 2 + 1 = 13 pixels.
            EXPECT_NEAR(x, stop * pitch, stop * space / 2 + 1)
                << "stop " << stop << " at " << twipsPerPixel << " twips per pixel";
        }
    }
}

// 120 dpi, where the designed sizes are whole pixels.
constexpr TwipsScale kScale{12, 12};

// Keeps one shown window at 12 twips per pixel and resizes it from outside, as a user would by
// dragging its frame. The tests then compare the placement in twips and the editor widget's
// geometry in pixels.
class ResizeTest : public ::testing::Test {
  protected:
    ResizeTest() {
        window.show();
        // GoogleTest's fatal assertions can't be used in a constructor, so this one only records
        // the failure.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Takes the outer size, frame included. The corner stays at 2964 by 1800 twips, which is 247
    // by 150 pixels at this scale.
    void SetOuter(int widthTwips, int heightTwips) {
        PlaceOuter(window, ToPixels({2964, 1800, widthTwips, heightTwips}, kScale));
    }

    Quillfen window{kScale};
};

TEST_F(ResizeTest, InitialSizePlacesTheEditor) {
    SetOuter(5784, 6348);
    // 5784 / 12 = 482 and 6348 / 12 = 529. The frame must have this size first, or the placement
    // below would be checked against the wrong window.
    ASSERT_EQ(window.frameGeometry().size(), QSize(482, 529));
    // The editor is 120 twips narrower and 680 lower than the window: 5784 - 120 = 5664 and 6348 -
    // 680 = 5668. The last value is 480 less than the editor's width, 5184. In pixels, 5668 / 12
    // is 472.3 and is cut to 472.
    EXPECT_EQ(window.Placement(), (EditorPlacement{12, 12, 5664, 5668, 5184}));
    EXPECT_EQ(window.EditorWidget().geometry(), QRect(1, 1, 472, 472));
}

TEST_F(ResizeTest, TooSmallAWindowKeepsTheEditorsSize) {
    // Gives the editor a known size first, so that there is something to keep when the window
    // shrinks.
    SetOuter(5784, 6348);
    // 120 twips wide: at most 121, so the size stays.
    window.setMinimumSize(1, 1);
    SetOuter(120, 6348);
    EXPECT_EQ(window.Placement(), (EditorPlacement{12, 12, 5664, 5668, 5184}));
    EXPECT_EQ(window.EditorWidget().size(), QSize(472, 472));
}

TEST_F(ResizeTest, NarrowWindowWrapsAtZero) {
    // Without a minimum this small, the window's own minimum size could stop it from shrinking to
    // the 48 pixels asked for next.
    window.setMinimumSize(1, 1);
    SetOuter(576, 6348);
    // The editor's width is 576 - 120 = 456. Taking 480 from that would give -24, so the last
    // value stops at 0.
    EXPECT_EQ(window.Placement(), (EditorPlacement{12, 12, 456, 5668, 0}));
}

// Starts the program with the caret at 3, right before "Hello", and sends real key events to the
// editor widget. This shows which of the window's shortcuts win over the editor's own handling of
// the same keys.
class MainWindowKeysTest : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        Start();
        FocusEditor();
        Main().Editor().SetText("<P>Hello</P>");
        ASSERT_TRUE(Main().Editor().SetSelStart(3));
    }
    // The widget that the keys go to, not to be confused with Main().Editor(), the buffer through
    // which the tests read and set the text.
    QWidget* Editor() { return &Main().EditorWidget(); }
};

TEST_F(MainWindowKeysTest, OriginalMenuTreeKeptInTheRunningProgram) {
    ExpectOriginalMenuKept(*Main().menuBar());
}

TEST_F(MainWindowKeysTest, CtrlAIsSaveAsNotSelectAll) {
    // The answer has to be queued before the key, because the file dialog comes up while the key
    // is being handled.
    prompts.ChooseFile(dir + "/saved.html");
    QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ScriptedPrompts::Shown::Kind::SaveDialog);
    EXPECT_EQ(prompts.shown()[0].title, "Save HTML File");
    EXPECT_EQ(ReadAll(dir + "/saved.html"), "<P>Hello</P>");
    EXPECT_EQ(Main().windowTitle(), "Quillfen - saved.html");
    // Scintilla's usual meaning of Ctrl+A is to select everything; a selection of length 0 shows
    // that it didn't run as well.
    EXPECT_EQ(Main().Editor().SelLength(), 0);
}

TEST_F(MainWindowKeysTest, DelRemovesTheSelectionAndNothingElse) {
    // Scintilla by itself would delete the character after the caret, the "H", so the unchanged
    // text shows that the menu's command took the key.
    QTest::keyClick(Editor(), Qt::Key_Delete);
    EXPECT_EQ(Main().Editor().Text(), "<P>Hello</P>") << "an empty selection removes nothing";

    ASSERT_TRUE(Main().Editor().SetSelLength(5));
    QTest::keyClick(Editor(), Qt::Key_Delete);
    EXPECT_EQ(Main().Editor().Text(), "<P></P>");
    EXPECT_FALSE(app->Session().DocumentSaved());
}

TEST_F(MainWindowKeysTest, CtrlNStartsANewPage) {
    prompts.AnswerNo();
    QTest::keyClick(Editor(), Qt::Key_N, Qt::ControlModifier);
    // The queued No must have been used, which shows that the program asked about the changed text
    // before replacing it.
    EXPECT_TRUE(prompts.Exhausted());
    EXPECT_EQ(Main().windowTitle(), "Quillfen - New Document");
    EXPECT_EQ(Main().Editor().Text().substr(0, 8), "<HTML>\r\n");
}

TEST_F(MainWindowKeysTest, ClipboardKeysMoveTheSelection) {
    ASSERT_TRUE(Main().Editor().SetSelLength(5));
    QTest::keyClick(Editor(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Main().Editor().Text(), "<P></P>");
    ASSERT_TRUE(Main().Editor().SetSelStart(0));
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Main().Editor().Text(), "Hello<P></P>");
    // The paste at 0 leaves the caret after the five characters put in.
    EXPECT_EQ(Main().Editor().SelStart(), 5);
}

TEST_F(MainWindowKeysTest, HiddenItemsKeysDoNothing) {
    // F3 and F2 belong to TMAlways and TMAlign, which start out hidden, and Qt doesn't trigger the
    // shortcut of an invisible action. F4 at the end brings up the tool window, so the keys did
    // reach the program and the silence before it means something.
    QTest::keyClick(Editor(), Qt::Key_F3);
    QTest::keyClick(Editor(), Qt::Key_F2);
    EXPECT_FALSE(Main().Item("TMAlways").isChecked());
    EXPECT_EQ(app->Tools().Window(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_F4);
    EXPECT_NE(app->Tools().Window(), nullptr);
}

// What the items do when chosen from the menus. The Insert and View items,
// Open Recent, Exit, Check Page, Update Site and the tool window's items are
// chosen from the menus in suites of their own (insert_menu_test,
// view_menu_test, open_recent_test, exit_test, site_tools_test,
// tool_window_test); these are the rest.
class MenuCommandTest : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        WriteAll(page, "<P>Hello</P>");
        // The page must be on disk before the start that opens it. Opened this way it has a file
        // name, which the test of Save depends on.
        Start(page);
        FocusEditor();
    }
    void Select(Pos start, Pos length) {
        ASSERT_TRUE(editor().SetSelStart(start));
        ASSERT_TRUE(editor().SetSelLength(length));
    }
    // The title of the modal window the item brings up; it is closed again.
    std::string ModalTitle(const char* item) {
        // Stays empty if no dialog is handed to the callback, so a comparison with an expected
        // title then fails.
        std::string title;
        DriveModal([&] { Choose(item); },
                   [&](QDialog& dialog) {
                       title = dialog.windowTitle().toStdString();
                       // Rejecting ends the modal loop without confirming the window, so that
                       // Choose can return.
                       dialog.reject();
                   });
        return title;
    }

    // Can use dir in its initializer because base class members are built before this one.
    std::string page = dir + "/page.html";
};

TEST_F(MenuCommandTest, ClipboardItemsMoveTheSelection) {
    Select(3, 5);
    Choose("EMCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello");
    EXPECT_EQ(editor().Text(), "<P>Hello</P>");
    Choose("EMCut");
    EXPECT_EQ(editor().Text(), "<P></P>");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello");
    Select(0, 0);
    Choose("EMPaste");
    EXPECT_EQ(editor().Text(), "Hello<P></P>");
    EXPECT_EQ(editor().SelStart(), 5);
    // Selects the "<P>" that now follows the pasted word, text that differs from the clipboard's,
    // so a Delete that worked like Cut would show.
    Select(5, 3);
    Choose("EMDelete");
    EXPECT_EQ(editor().Text(), "Hello</P>");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Hello") << "Delete leaves the clipboard";
}

TEST_F(MenuCommandTest, UndoAndRedoStepThroughTheChanges) {
    Select(3, 5);
    Choose("EMDelete");
    ASSERT_EQ(editor().Text(), "<P></P>");
    Choose("EMUndo");
    EXPECT_EQ(editor().Text(), "<P>Hello</P>");
    Choose("EMRedo");
    EXPECT_EQ(editor().Text(), "<P></P>");
}

TEST_F(MenuCommandTest, SelectAllSelectsThePage) {
    // Starts from a caret in the middle, so that both ends of the selection have to move.
    Select(3, 0);
    Choose("EMSelectAll");
    EXPECT_EQ(editor().SelStart(), 0);
    EXPECT_EQ(editor().SelLength(), editor().Length());
}

TEST_F(MenuCommandTest, FindItemsShowOneWindowAndSearchOn) {
    editor().SetText("<P>Hello</P>Hello");
    // No search text is typed in this test: the word selected here when the window opens is what
    // the later searches look for.
    Select(3, 5);
    Choose("EMFind");
    const QList<HTML_Find*> windows = Main().findChildren<HTML_Find*>();
    // Must hold before windows[0] is read. The list is kept, and after Replace the same window is
    // expected to have changed its title, with no second one made.
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_EQ(windows[0]->windowTitle(), "Quillfen - Find");

    // Back to the top, so the first match is the one at 3. The second is at 12: three characters
    // of tag, five of the word and four of the closing tag come before it.
    Select(0, 0);
    Choose("EMFindNext");
    EXPECT_EQ(editor().SelStart(), 3);
    EXPECT_EQ(editor().SelLength(), 5);
    Choose("EMFindNext");
    EXPECT_EQ(editor().SelStart(), 12);
    Choose("EMFindPrevious");
    EXPECT_EQ(editor().SelStart(), 3);

    Choose("EMReplace");
    EXPECT_EQ(windows[0]->windowTitle(), "Quillfen - Replace");
    EXPECT_EQ(Main().findChildren<HTML_Find*>().size(), 1);
    EXPECT_EQ(editor().Text(), "<P>Hello</P>Hello") << "showing the window replaces nothing";
}

TEST_F(MenuCommandTest, GoToLineAsksForTheLine) {
    EXPECT_EQ(ModalTitle("EMGoToLine"), "Quillfen - Go To Line");
}

TEST_F(MenuCommandTest, FileItemsActOnThePage) {
    // Makes the text differ from the file, so that the check after Save can't pass on the old
    // contents.
    editor().SetText("<P>Changed</P>");
    Choose("FMSave");
    EXPECT_TRUE(prompts.shown().empty()) << "the page has its name";
    EXPECT_EQ(ReadAll(page), "<P>Changed</P>");

    prompts.ChooseFile(dir + "/copy.html");
    Choose("FMSaveAs");
    EXPECT_EQ(ReadAll(dir + "/copy.html"), "<P>Changed</P>");
    EXPECT_EQ(Main().windowTitle(), "Quillfen - copy.html");

    Choose("FMPreview");
    EXPECT_EQ(browsed.size(), 1u);

    WriteAll(dir + "/other.html", "<P>Other</P>");
    prompts.ChooseFile(dir + "/other.html");
    Choose("FMOpen");
    EXPECT_EQ(editor().Text(), "<P>Other</P>");
    EXPECT_EQ(Main().windowTitle(), "Quillfen - other.html");

    EXPECT_EQ(ModalTitle("FMEasy"), "Quillfen - Create New Page");
    // Easy Html left a new page, never saved: New asks about it first.
    prompts.AnswerNo();
    Choose("FMHtml");
    // The title and the first eight characters, "<HTML>" with CR and LF, tell the new page from
    // the one Easy Html left.
    EXPECT_EQ(Main().windowTitle(), "Quillfen - New Document");
    EXPECT_EQ(editor().Text().substr(0, 8), "<HTML>\r\n");
    EXPECT_TRUE(prompts.Exhausted());
}

TEST_F(MenuCommandTest, ToolsAndHelpItemsDoTheirCommand) {
    Choose("TMScan");
    // Position 0 is the "<" of the tag and 3 is the "H" of the text, so the scan must colour the
    // one and leave the other black.
    EXPECT_EQ(editor().ColorAt(0), kBrightBlue);
    EXPECT_EQ(editor().ColorAt(3), kBlack);

    // Replaces the page with one whose address element is empty, so the text found in it
    // afterwards can only come from the command.
    editor().SetText("<TITLE>Home</TITLE><ADDRESS></ADDRESS>");
    Choose("TMAddress");
    EXPECT_NE(editor().Text().find("Revised Friday, December 20, 1996</ADDRESS>"),
              std::string::npos)
        << editor().Text();

    EXPECT_EQ(ModalTitle("TMDocSet"), "Quillfen - Document Settings");

    Choose("TMOptions");
    // Unlike the windows read with ModalTitle, this one is still open when Choose returns, so it
    // is examined directly and then closed by hand.
    ASSERT_TRUE(app->Options().isVisible());
    EXPECT_EQ(app->Options().windowTitle(), "Quillfen - Options");
    app->Options().close();

    Choose("HLPAbout");
    // Guards the call to back(), which needs at least one prompt. The last one is examined,
    // because earlier commands in this test may have shown prompts too.
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().title, "About Quillfen");
}

}  // namespace
}  // namespace quillfen::testing
