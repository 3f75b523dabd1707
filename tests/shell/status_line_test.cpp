#include "shell/status_line.h"

#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QTest>

#include "shell/application_fixture.h"
#include "shell/main_window.h"
#include "shell/resize_rule.h"
#include "ui/twips.h"

namespace quillfen::testing {
namespace {

class StatusLineTest : public ApplicationTest {
  protected:
    void SetUp() override { WriteSettings(SettingsLine("", 0, 0)); }
    std::string Shown() {
        QApplication::processEvents();
        return Main().Status().Text().toStdString();
    }
};

TEST_F(StatusLineTest, ShowsTheCaretThePageFormatAndChanged) {
    const std::string page = dir + "/lf.html";
    WriteAll(page, "<P>one</P>\nx\xe9y\n");  // LF line ends, a Latin-1 byte
    Start(page);
    FocusEditor();
    EXPECT_EQ(Shown(), "Line 1, Column 1 | Windows-1252 | LF");

    ASSERT_TRUE(editor().SetSelStart(14));  // after the é on line 2, two bytes in the editor
    // A move of the caret counts as a change of the page, as every key does.
    EXPECT_EQ(Shown(), "Line 2, Column 3 | Windows-1252 | LF | Changed")
        << "a character is a column";
    QTest::keyClicks(&Main().EditorWidget(), "z");
    EXPECT_EQ(Shown(), "Line 2, Column 4 | Windows-1252 | LF | Changed");
    Choose("FMSave");
    EXPECT_EQ(Shown(), "Line 2, Column 4 | Windows-1252 | LF");

    Choose("FMHtml");
    EXPECT_EQ(Shown(), "Line 1, Column 1 | UTF-8 | CR LF | Changed");
}

// The status line lives in the band the resize rule leaves below the editor:
// the editor keeps the place and size the rule gives it.
TEST(StatusLine, TakesNothingFromTheEditor) {
    const TwipsScale scale{15, 15};
    Quillfen window(scale);
    window.show();
    for (const QSize size : {QSize(386, 423), QSize(640, 480), QSize(1000, 700)}) {
        window.resize(size);
        QApplication::processEvents();
        const EditorPlacement& placement = window.Placement();
        const QRect editor = window.EditorWidget().geometry();
        EXPECT_EQ(
            editor,
            ToPixels({placement.left, placement.top, placement.width, placement.height}, scale));
        const QRect status = window.Status().geometry();
        EXPECT_FALSE(status.intersects(editor));
        EXPECT_EQ(status.top(), editor.bottom() + 1);
        EXPECT_EQ(status.bottom(), window.centralWidget()->height() - 1);
        EXPECT_GT(status.height(), 0);
    }
}

}  // namespace
}  // namespace quillfen::testing
