// The editor itself writes the page's line end: Return and its own paste.

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "support/temp_home.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

// The tests send keystrokes, so the widget has to be shown, active and focused before they start.
// One editor serves every page of a test's loop, so Load must replace what the previous page left.
class ScintillaPageFormat : public ::testing::Test {
  protected:
    ScintillaPageFormat() {
        editor.resize(400, 300);
        editor.show();
        editor.activateWindow();
        // EXPECT, because the ASSERT macros return from the function and can't be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        buffer.SetFocus();
    }
    // A failed ASSERT here leaves only Load; the calling test goes on.
    void Load(const std::string& bytes) {
        const std::string path = MakeTempDir() + "/page.html";
        WriteAll(path, bytes);
        ASSERT_TRUE(buffer.LoadFile(path));
        // The caret after "ab".
        ASSERT_TRUE(buffer.SetSelStart(2));
    }

    QsciScintilla editor;
    // Declared after the editor it refers to, so it is built after it and destroyed before it.
    ScintillaBuffer buffer{editor};
};

const struct {
    const char* name;
    std::string page;
    // What a new line end must be; the page without one expects CR LF.
    std::string lineEnd;
} kPages[] = {
    {"LF", "abcd\nef", "\n"},
    {"CR", "abcd\ref", "\r"},
    {"CR LF", "abcd\r\nef", "\r\n"},
    {"none", "abcd", "\r\n"},
};

TEST_F(ScintillaPageFormat, ReturnWritesThePageLineEnd) {
    for (const auto& p : kPages) {
        Load(p.page);
        QTest::keyClick(&editor, Qt::Key_Return);
        EXPECT_EQ(buffer.Text(), "ab" + p.lineEnd + p.page.substr(2)) << p.name;
    }
}

TEST_F(ScintillaPageFormat, TheEditorsOwnPasteTakesThePageLineEnd) {
    for (const auto& p : kPages) {
        Load(p.page);
        // One of each line end, so whatever the page uses, some must be converted: the LF page
        // ends as "ab1\n2\n3\n4cd\nef".
        QApplication::clipboard()->setText("1\r\n2\n3\r4");
        QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier);
        const std::string& e = p.lineEnd;
        EXPECT_EQ(buffer.Text(), "ab1" + e + "2" + e + "3" + e + "4" + p.page.substr(2)) << p.name;
    }
}

TEST_F(ScintillaPageFormat, AnotherEncodingStartsANewHistory) {
    Load("<P>caf\xe9 \xe8</P>\n");
    ASSERT_TRUE(buffer.SetSelStart(0));
    QTest::keyClicks(&editor, "x");
    ASSERT_TRUE(editor.isUndoAvailable());
    // The byte e8 is where the encodings differ: it now reads as U+010D, c4 8d in the UTF-8 that
    // Text gives, while e9 is U+00E9. The typed x stays, and PageBytes must still give the loaded
    // bytes after it.
    ASSERT_TRUE(buffer.Reinterpret(Encoding::Iso8859_2));
    EXPECT_FALSE(editor.isUndoAvailable()) << "undoing would bring back text of the old encoding";
    EXPECT_EQ(buffer.Text(), "x<P>caf\xc3\xa9 \xc4\x8d</P>\n");
    EXPECT_EQ(buffer.PageBytes(), "x<P>caf\xe9 \xe8</P>\n");

    // A new page in its place, as New does: UTF-8, no way back either.
    QTest::keyClicks(&editor, "y");
    buffer.SetText("<P>new</P>");
    buffer.SetFormat(kNewPageFormat);
    EXPECT_FALSE(editor.isUndoAvailable());
}

}  // namespace
}  // namespace quillfen::testing
