// A long page wraps in the background after it is put into the editor. The
// caret, the view and the scroll bar must stay right while it does.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <string>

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
        // Every line wraps into two or three on the screen.
        std::string page;
        for (int i = 0; i < 6000; ++i) {
            page += "<P>garden river notes " + std::to_string(i) +
                    " club home start contact family picture editor page table about "
                    "links recipe summer</P>\r\n";
        }
        buffer.SetText(page);
        QApplication::processEvents();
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

}  // namespace
}  // namespace quillfen
