// A page that is one long line wraps into thousands of lines on the screen.
// The editor finds the screen line of a position by halving, and redraws
// only the screen lines a caret or a selection left and came to: the caret
// must still stand where its position is, and what the screen shows after
// every move must be what drawing the whole editor afresh shows.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <string>

#include <gtest/gtest.h>

#include "ui/scintilla_buffer.h"
#include "ui/wait_for_wrapping.h"

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

class LongLineView : public ::testing::Test {
  protected:
    LongLineView() {
        editor.setWrapMode(QsciScintilla::WrapWord);
        editor.resize(420, 300);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        std::string line;
        for (int i = 0; line.size() < 100000; ++i) {
            line += "<P>garden <B>river</B> notes " + std::to_string(i) + " club</P> ";
            if (i % 100 == 0) {
                // A long word, measured in pieces, of letters that kern.
                for (int j = 0; j < 40; ++j) {
                    line += "AVToWaYeLT";
                }
                line += ' ';
            }
        }
        buffer.SetText(line + "\r\nlast line");
        WaitForWrapping(editor);
        // The caret always shown: a blink would make two pictures differ.
        Send(Sci::SCI_SETCARETPERIOD, 0);
        editor.setFocus();
        QApplication::processEvents();
    }

    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return editor.SendScintilla(message, wParam, lParam);
    }

    // What the screen shows now, and what drawing the editor afresh shows.
    QImage Shown() {
        QApplication::processEvents();
        return editor.screen()->grabWindow(editor.winId()).toImage();
    }
    QImage Fresh() { return editor.grab().toImage().convertToFormat(Shown().format()); }

    QsciScintilla editor;
    ScintillaBuffer buffer{editor};
};

TEST_F(LongLineView, PositionsStandOnTheirScreenLines) {
    ASSERT_GT(Send(Sci::SCI_WRAPCOUNT, 0), 1000) << "the line wraps into many";
    const long lineEnd = Send(Sci::SCI_GETLINEENDPOSITION, 0);
    const long height = editor.viewport()->height();
    const long left = Send(Sci::SCI_POINTXFROMPOSITION, 0, 0);
    // Every byte of the first screen lines, then some further on.
    for (long at = 0; at < lineEnd; at += at < 2000 ? 1 : 1 + (at % 389)) {
        Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
        const long x = Send(Sci::SCI_POINTXFROMPOSITION, 0, at);
        const long y = Send(Sci::SCI_POINTYFROMPOSITION, 0, at);
        ASSERT_GE(y, 0) << "byte " << at << " brought into view";
        ASSERT_LT(y, height) << "byte " << at << " brought into view";
        ASSERT_EQ(Send(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(x), y), at)
            << "byte " << at;
        // On the screen line whose start (found by another way) stands at
        // the left edge: a byte that starts a screen line is not drawn at
        // the end of the one before.
        Send(Sci::SCI_HOMEDISPLAY);
        const long start = Send(Sci::SCI_GETCURRENTPOS);
        ASSERT_EQ(Send(Sci::SCI_POINTYFROMPOSITION, 0, start), y) << "byte " << at;
        ASSERT_EQ(Send(Sci::SCI_POINTXFROMPOSITION, 0, start), left) << "byte " << at;
    }
}

// Typed into at its start, middle and end, and typed over, the line wraps at the same places
// and every character stands where a fresh layout of the same text and
// styles, in an editor that never held the old text, puts it.
TEST_F(LongLineView, AfterTypingLaysOutAsAFreshLayout) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    const long lineEnd = Send(Sci::SCI_GETLINEENDPOSITION, 0);
    for (const long at : {0L, lineEnd / 2, lineEnd}) {
        Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
        QTest::keyClicks(&editor, "ab> c");
        QApplication::processEvents();
    }
    QTest::keyClick(&editor, Qt::Key_Backspace);
    // A blank typed into the first word of a screen line lets the line
    // before it take the word's start.
    for (const long at : {lineEnd / 5, lineEnd / 4, lineEnd - 500}) {
        Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
        Send(Sci::SCI_HOMEDISPLAY);
        Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(Send(Sci::SCI_GETCURRENTPOS) + 2));
        QTest::keyClick(&editor, Qt::Key_Space);
        QApplication::processEvents();
    }
    // Typed into a long word.
    const long word = static_cast<long>(buffer.Text().find("AVToWaYeLT", 50000));
    Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(word + 205));
    QTest::keyClicks(&editor, "Ta");
    // Typed over: the line keeps its length, its text changes.
    Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(lineEnd / 3));
    QTest::keyClick(&editor, Qt::Key_Insert);
    QTest::keyClicks(&editor, "WWW");
    QTest::keyClick(&editor, Qt::Key_Insert);
    QApplication::processEvents();

    QsciScintilla fresh;
    fresh.setWrapMode(QsciScintilla::WrapWord);
    fresh.resize(editor.size());
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    ScintillaBuffer freshBuffer(fresh);
    freshBuffer.SetText(buffer.Text());
    const long length = Send(Sci::SCI_GETLENGTH);
    std::string styles;
    for (long i = 0; i < length; ++i) {
        styles += static_cast<char>(Send(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
    }
    fresh.SendScintilla(Sci::SCI_STARTSTYLING, 0UL, 0L);
    fresh.SendScintilla(Sci::SCI_SETSTYLINGEX, styles.size(), styles.data());
    // The scroll bar comes a moment after the text and narrows the view.
    for (int i = 0; i < 100 && fresh.viewport()->width() != editor.viewport()->width(); ++i) {
        QTest::qWait(10);
    }
    ASSERT_EQ(fresh.viewport()->width(), editor.viewport()->width());
    QTest::qWait(50);
    WaitForWrapping(fresh);
    WaitForWrapping(editor);

    ASSERT_EQ(fresh.SendScintilla(Sci::SCI_WRAPCOUNT, 0UL), Send(Sci::SCI_WRAPCOUNT, 0));
    for (long at = 0; at < length; at += 1 + (at % 97)) {
        // The byte's screen line in view in the one, the same in the other.
        Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
        fresh.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE,
                            static_cast<unsigned long>(Send(Sci::SCI_GETFIRSTVISIBLELINE)));
        ASSERT_EQ(fresh.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, at),
                  Send(Sci::SCI_POINTXFROMPOSITION, 0, at))
            << "byte " << at;
        ASSERT_EQ(fresh.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, at),
                  Send(Sci::SCI_POINTYFROMPOSITION, 0, at))
            << "byte " << at;
    }
}

TEST_F(LongLineView, ShowsAfterEveryMoveWhatAFreshDrawingShows) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    const long lineEnd = Send(Sci::SCI_GETLINEENDPOSITION, 0);
    // Into the middle of the line, the view on it.
    Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(lineEnd / 2));
    ASSERT_EQ(Shown(), Fresh()) << "in the middle";
    struct Move {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    const Move moves[] = {
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Right, Qt::NoModifier, "Right again"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_End, Qt::AltModifier, "to the end of the screen line"},
        {Qt::Key_Right, Qt::NoModifier, "Right over the wrap"},
        {Qt::Key_Left, Qt::NoModifier, "Left back over it"},
        {Qt::Key_Right, Qt::ShiftModifier, "a selection"},
        {Qt::Key_Down, Qt::ShiftModifier, "the selection a line longer"},
        {Qt::Key_Up, Qt::ShiftModifier, "and shorter"},
        {Qt::Key_Left, Qt::NoModifier, "the selection gone"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Home, Qt::AltModifier, "to the start of the screen line"},
        {Qt::Key_Left, Qt::NoModifier, "Left over the wrap"},
    };
    for (const Move& move : moves) {
        QTest::keyClick(&editor, move.key, move.modifiers);
        ASSERT_EQ(Shown(), Fresh()) << move.name;
    }
    // The same at the end of the line.
    Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(lineEnd));
    ASSERT_EQ(Shown(), Fresh()) << "at the end";
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up}) {
        QTest::keyClick(&editor, key);
        ASSERT_EQ(Shown(), Fresh()) << "near the end";
    }
}

}  // namespace
}  // namespace quillfen
