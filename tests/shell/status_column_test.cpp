// The status line's column on a page that is one long line: a character is
// a column, a tab runs to the next tab stop, and the column stays right at
// the start, in the middle and at the end however the line changes.
#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QTest>
#include <string>

#include "shell/application_fixture.h"
#include "shell/main_window.h"
#include "shell/status_line.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

class StatusColumn : public ApplicationTest {
  protected:
    void SetUp() override { WriteSettings(SettingsLine("", 0, 0)); }
    // The "Line 1, Column 5" part.
    std::string Place() {
        QApplication::processEvents();
        const std::string shown = Main().Status().Text().toStdString();
        return shown.substr(0, shown.find(" |"));
    }
    void CaretAt(Pos position) { ASSERT_TRUE(editor().SetSelStart(position)); }
    long TabWidth() {
        return Main().EditorWidget().SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH);
    }
};

TEST_F(StatusColumn, CountsCharactersAndTabsOnALongLine) {
    // 20,000 times "ab", "é" (two bytes), a tab, "<P>": 140,000 bytes.
    std::string line;
    for (int i = 0; i < 20000; ++i) {
        line += "ab\xc3\xa9\t<P>";
    }
    const std::string page = dir + "/line.html";
    WriteAll(page, line + "\r\nend");
    Start(page);
    FocusEditor();
    const long tab = TabWidth();
    ASSERT_GT(tab, 1);
    // The place a walk over the line's first `bytes` bytes gives.
    const auto walked = [&line, tab](std::size_t bytes) {
        long column = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            const auto byte = static_cast<unsigned char>(line[i]);
            if (line[i] == '\t') {
                column = (column / tab + 1) * tab;
            } else if ((byte & 0xC0) != 0x80) {
                column++;
            }
        }
        return "Line 1, Column " + std::to_string(column + 1);
    };
    const auto expectAt = [&](std::size_t bytes, const char* where) {
        CaretAt(static_cast<Pos>(bytes));
        EXPECT_EQ(Place(), walked(bytes)) << where;
    };

    EXPECT_EQ(Place(), "Line 1, Column 1") << "the start";
    expectAt(4, "after the \xc3\xa9");
    EXPECT_EQ(Place(), "Line 1, Column 4");
    expectAt(5, "after the tab");
    EXPECT_EQ(Place(), "Line 1, Column " + std::to_string(tab + 1));
    expectAt(7 * 10000 + 2, "the middle");
    expectAt(line.size(), "the end");
    Key(Qt::Key_Left);
    EXPECT_EQ(Place(), walked(line.size() - 1)) << "one to the left of the end";

    // Typed at the start, the columns after it move on: a character by one,
    // a tab to the next stop, and the tabs after it with it.
    CaretAt(0);
    QTest::keyClicks(&Main().EditorWidget(), "x");
    Main().Buffer().TypeAtCaret("\xc3\xbc\t");
    line.insert(0, "x\xc3\xbc\t");
    EXPECT_EQ(Place(), walked(4)) << "after what was typed";
    EXPECT_EQ(Place(), "Line 1, Column " + std::to_string(tab + 1));
    expectAt(line.size(), "the end after typing at the start");
    expectAt(line.size() - 5, "near the end after typing at the start");
    expectAt(7 * 10000 + 7, "the middle after typing at the start");
    CaretAt(static_cast<Pos>(line.size()) + 2);
    EXPECT_EQ(Place(), "Line 2, Column 1");
}

}  // namespace
}  // namespace quillfen::testing
