#include "shell/main_window.h"

#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "core/editor_buffer.h"
#include "shell/application_fixture.h"
#include "shell/tool_window_menu.h"

namespace quillfen::testing {
namespace {

struct MenuRow {
    std::string name;
    std::string parent;
    std::string caption;
    std::string shortcut;
    bool visible;
    bool checkable;
    bool checked;
    friend bool operator==(const MenuRow&, const MenuRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const MenuRow& r) {
        return out << r.name << " in " << r.parent << " '" << r.caption << "' [" << r.shortcut
                   << "] visible=" << r.visible << " checkable=" << r.checkable
                   << " checked=" << r.checked;
    }
};

void Collect(const QList<QAction*>& actions, const std::string& parent,
             std::vector<MenuRow>& rows) {
    for (const QAction* action : actions) {
        rows.push_back({action->objectName().toStdString(), parent,
                        action->isSeparator() ? "-" : action->text().toStdString(),
                        action->shortcut().toString(QKeySequence::PortableText).toStdString(),
                        action->isVisible(), action->isCheckable(), action->isChecked()});
        if (const QMenu* menu = action->menu()) {
            EXPECT_EQ(menu->objectName(), action->objectName());
            Collect(menu->actions(), action->objectName().toStdString(), rows);
        }
    }
}

TEST(MainWindow, MenuTreeAsDesigned) {
    Quillfen window(TwipsScale{15, 15});
    std::vector<MenuRow> rows;
    Collect(window.menuBar()->actions(), "", rows);

    const std::vector<MenuRow> expected = {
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
        {"ViewMenu", "", "&View", "", true, false, false},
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
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], expected[i]) << "row " << i;
    }
    EXPECT_EQ(window.objectName(), "Quillfen");
    EXPECT_EQ(window.windowTitle(), "Quillfen");
    EXPECT_EQ(window.Text1Widget().objectName(), "Text1");
}

// Tab stops every 720 twips: 48 pixels at 96 dpi, 60 at 120, 72 at 144. The
// editor spaces them in whole spaces, so each one stands within half a space
// (and the pixel the position is cut to) of its exact place.
TEST(MainWindow, TabStopsEvery720Twips) {
    using Sci = QsciScintillaBase;
    for (const int twipsPerPixel : {15, 12, 10}) {
        Quillfen window(TwipsScale{twipsPerPixel, twipsPerPixel});
        QsciScintilla& editor = window.Text1Widget();
        window.Text1().SetText("\t\t\tx");
        const double space =
            editor.SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_DEFAULT),
                                 std::string(64, ' ').c_str()) /
            64.0;
        const long start = editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, 0L);
        const double pitch = 720.0 / twipsPerPixel;
        for (long stop = 1; stop <= 3; ++stop) {
            const long x = editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, stop) - start;
            EXPECT_NEAR(x, stop * pitch, stop * space / 2 + 1)
                << "stop " << stop << " at " << twipsPerPixel << " twips per pixel";
        }
    }
}

// 120 dpi, where the designed sizes are whole pixels.
constexpr TwipsScale kScale{12, 12};

class ResizeTest : public ::testing::Test {
  protected:
    ResizeTest() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void SetOuter(int widthTwips, int heightTwips) {
        PlaceOuter(window, ToPixels({2964, 1800, widthTwips, heightTwips}, kScale));
    }

    Quillfen window{kScale};
};

TEST_F(ResizeTest, InitialSizePlacesTheEditor) {
    SetOuter(5784, 6348);
    ASSERT_EQ(window.frameGeometry().size(), QSize(482, 529));
    EXPECT_EQ(window.Placement(), (EditorPlacement{12, 12, 5664, 5668, 5184}));
    EXPECT_EQ(window.Text1Widget().geometry(), QRect(1, 1, 472, 472));
}

TEST_F(ResizeTest, TooSmallAWindowKeepsTheEditorsSize) {
    SetOuter(5784, 6348);
    // 120 twips wide: at most 121, so the size stays.
    window.setMinimumSize(1, 1);
    SetOuter(120, 6348);
    EXPECT_EQ(window.Placement(), (EditorPlacement{12, 12, 5664, 5668, 5184}));
    EXPECT_EQ(window.Text1Widget().size(), QSize(472, 472));
}

TEST_F(ResizeTest, NarrowWindowWrapsAtZero) {
    window.setMinimumSize(1, 1);
    SetOuter(576, 6348);
    EXPECT_EQ(window.Placement(), (EditorPlacement{12, 12, 456, 5668, 0}));
}

class MainWindowKeysTest : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        Start();
        FocusEditor();
        Main().Text1().SetText("<P>Hello</P>");
        ASSERT_TRUE(Main().Text1().SetSelStart(3));
    }
    QWidget* Editor() { return &Main().Text1Widget(); }
};

TEST_F(MainWindowKeysTest, CtrlAIsSaveAsNotSelectAll) {
    prompts.ChooseFile(dir + "/saved.html");
    QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ScriptedPrompts::Shown::Kind::SaveDialog);
    EXPECT_EQ(prompts.shown()[0].title, "Save HTML File");
    EXPECT_EQ(ReadAll(dir + "/saved.html"), "<P>Hello</P>");
    EXPECT_EQ(Main().windowTitle(), "Quillfen - saved.html");
    EXPECT_EQ(Main().Text1().SelLength(), 0);
}

TEST_F(MainWindowKeysTest, DelRemovesTheSelectionAndNothingElse) {
    QTest::keyClick(Editor(), Qt::Key_Delete);
    EXPECT_EQ(Main().Text1().Text(), "<P>Hello</P>") << "an empty selection removes nothing";

    ASSERT_TRUE(Main().Text1().SetSelLength(5));
    QTest::keyClick(Editor(), Qt::Key_Delete);
    EXPECT_EQ(Main().Text1().Text(), "<P></P>");
    EXPECT_FALSE(app->Session().DocumentSaved);
}

TEST_F(MainWindowKeysTest, CtrlNStartsANewPage) {
    prompts.AnswerNo();
    QTest::keyClick(Editor(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(prompts.Exhausted());
    EXPECT_EQ(Main().windowTitle(), "Quillfen - New Document");
    EXPECT_EQ(Main().Text1().Text().substr(0, 8), "<HTML>\r\n");
}

TEST_F(MainWindowKeysTest, ClipboardKeysMoveTheSelection) {
    ASSERT_TRUE(Main().Text1().SetSelLength(5));
    QTest::keyClick(Editor(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Main().Text1().Text(), "<P></P>");
    ASSERT_TRUE(Main().Text1().SetSelStart(0));
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Main().Text1().Text(), "Hello<P></P>");
    EXPECT_EQ(Main().Text1().SelStart(), 5);
}

TEST_F(MainWindowKeysTest, HiddenItemsKeysDoNothing) {
    QTest::keyClick(Editor(), Qt::Key_F3);
    QTest::keyClick(Editor(), Qt::Key_F2);
    EXPECT_FALSE(Main().Item("TMAlways").isChecked());
    EXPECT_EQ(app->Tools().Window(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_F4);
    EXPECT_NE(app->Tools().Window(), nullptr);
}

}  // namespace
}  // namespace quillfen::testing
