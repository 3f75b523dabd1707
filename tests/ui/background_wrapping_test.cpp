// A long page wraps in the background after it is put into the editor. The
// caret, the view and the scroll bar must stay right while it does.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/scintilla_buffer.h"
#include "ui/wait_for_wrapping.h"

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

class BackgroundWrapping : public ::testing::Test {
  protected:
    BackgroundWrapping() {
        editor.setWrapMode(QsciScintilla::WrapWord);
        editor.resize(420, 300);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        buffer.SetText(Page(6000));
        QApplication::processEvents();
    }

    // Every line wraps into two or three on the screen.
    static std::string Page(int lines) {
        std::string page;
        for (int i = 0; i < lines; ++i) {
            page += "<P>garden river notes " + std::to_string(i) +
                    " club home start contact family picture editor page table about "
                    "links recipe summer</P>\r\n";
        }
        return page;
    }

    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return editor.SendScintilla(message, wParam, lParam);
    }

    long ScreenLines() { return quillfen::ScreenLines(editor); }
    long WrappedScreenLines() { return quillfen::WrappedScreenLines(editor); }
    void WaitForWrapping() {
        quillfen::WaitForWrapping(editor);
        ASSERT_EQ(ScreenLines(), WrappedScreenLines());
        QApplication::processEvents();
    }
    bool CaretShown() {
        const long caret = Send(Sci::SCI_GETCURRENTPOS);
        const long y = Send(Sci::SCI_POINTYFROMPOSITION, 0, caret);
        return y >= 0 && y + Send(Sci::SCI_TEXTHEIGHT, 0) <= editor.viewport()->height();
    }

    QsciScintilla editor;
    ScintillaBuffer buffer{editor};
};

TEST_F(BackgroundWrapping, CtrlEndShowsTheEndAtOnceAndKeepsItShownWhileTheRestWraps) {
    ASSERT_LT(ScreenLines(), WrappedScreenLines()) << "the page is still being wrapped";
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(Send(Sci::SCI_GETCURRENTPOS), Send(Sci::SCI_GETLENGTH));
    EXPECT_LT(ScreenLines(), WrappedScreenLines()) << "the move waited for the whole page to wrap";
    EXPECT_TRUE(CaretShown());

    WaitForWrapping();
    EXPECT_TRUE(CaretShown());
    QTest::keyClick(&editor, Qt::Key_Up);
    EXPECT_TRUE(CaretShown());
}

// Once wrapped, each line's first screen line follows the screen lines of
// the lines before it, both ways, and hidden lines take none.
TEST_F(BackgroundWrapping, EachLineStartsWhereTheLinesBeforeItEnd) {
    WaitForWrapping();
    const long lines = Send(Sci::SCI_GETLINECOUNT);
    long shown = 0;
    long wrong = 0;
    for (long line = 0; line < lines; ++line) {
        if (Send(Sci::SCI_VISIBLEFROMDOCLINE, line) != shown ||
            Send(Sci::SCI_DOCLINEFROMVISIBLE, shown) != line) {
            ++wrong;
        }
        shown += Send(Sci::SCI_WRAPCOUNT, line);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(shown, lines);

    Send(Sci::SCI_HIDELINES, 10, 19);
    EXPECT_EQ(Send(Sci::SCI_GETLINEVISIBLE, 9), 1);
    EXPECT_EQ(Send(Sci::SCI_GETLINEVISIBLE, 15), 0);
    EXPECT_EQ(Send(Sci::SCI_VISIBLEFROMDOCLINE, 20), Send(Sci::SCI_VISIBLEFROMDOCLINE, 10));
}

// Short lines of plain characters are known to fit without measuring them;
// each line, of the widest or the narrowest letters, of every length around
// the width of the window, takes one screen line exactly when its text is
// narrower than the window.
TEST_F(BackgroundWrapping, ALineWrapsExactlyWhenItsTextIsWiderThanTheWindow) {
    std::string page;
    std::vector<std::string> lines;
    for (const char* letters : {"W", "M", "@", "i", "l", "Wi ", "<P>", "W W"}) {
        for (int length = 1; length <= 160; ++length) {
            std::string line;
            while (line.size() < static_cast<std::size_t>(length)) {
                line += letters;
            }
            line.resize(static_cast<std::size_t>(length));
            lines.push_back(line);
            page += line + "\r\n";
        }
    }
    buffer.SetText(page);
    // Off the screen, so that every line is wrapped in the background.
    Send(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(lines.size()));
    WaitForWrapping();
    const long textStart = Send(Sci::SCI_POINTXFROMPOSITION, 0, 0) + Send(Sci::SCI_GETXOFFSET);
    const long width = editor.viewport()->width() - textStart - Send(Sci::SCI_GETMARGINRIGHT);
    int checked = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        SCOPED_TRACE(lines[line]);
        const long textWidth = editor.SendScintilla(Sci::SCI_TEXTWIDTH, 0UL, lines[line].c_str());
        // Measured as a whole or in pieces, a text this close to the width
        // may come out either side of it.
        if (std::abs(textWidth - width) <= 3) {
            continue;
        }
        ++checked;
        EXPECT_EQ(Send(Sci::SCI_WRAPCOUNT, line) == 1, textWidth < width);
    }
    EXPECT_GT(checked, static_cast<int>(lines.size()) * 9 / 10);
}

TEST_F(BackgroundWrapping, TheScrollBarEndsWhereTheViewIs) {
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    WaitForWrapping();
    const QScrollBar& bar = *editor.verticalScrollBar();
    EXPECT_EQ(bar.value(), Send(Sci::SCI_GETFIRSTVISIBLELINE));
    EXPECT_EQ(bar.maximum(), ScreenLines() - Send(Sci::SCI_LINESONSCREEN));
}

// The lines above the view wrap and push it down; a wheel turn must move it
// from where it is, not from where the scroll bar last showed it.
TEST_F(BackgroundWrapping, AWheelTurnScrollsFromTheLineShown) {
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    ASSERT_LT(ScreenLines(), WrappedScreenLines()) << "the page is still being wrapped";
    const long top = Send(Sci::SCI_GETFIRSTVISIBLELINE);
    const QPointF at(editor.viewport()->width() / 2.0, editor.viewport()->height() / 2.0);
    QWheelEvent wheel(at, editor.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor.viewport(), &wheel);
    const long moved = top - Send(Sci::SCI_GETFIRSTVISIBLELINE);
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, 3 * QApplication::wheelScrollLines());
}

// A wider window wraps every line again into fewer screen lines, so the
// scroll bar's range shrinks under the view: the line at the top must stay.
TEST_F(BackgroundWrapping, AWiderWindowKeepsTheLineAtTheTop) {
    // Long enough that wrapping it again takes several scroll bar updates.
    buffer.SetText(Page(30000));
    WaitForWrapping();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    Send(Sci::SCI_LINESCROLL, 0, -40);
    const auto topLine = [&] {
        return Send(Sci::SCI_DOCLINEFROMVISIBLE, Send(Sci::SCI_GETFIRSTVISIBLELINE));
    };
    const long top = topLine();
    editor.resize(1400, 300);
    QApplication::processEvents();
    ASSERT_NE(ScreenLines(), WrappedScreenLines()) << "the page is wrapped again in the background";
    WaitForWrapping();
    EXPECT_EQ(topLine(), top);
    EXPECT_EQ(editor.verticalScrollBar()->value(), Send(Sci::SCI_GETFIRSTVISIBLELINE));
}

}  // namespace
}  // namespace quillfen
