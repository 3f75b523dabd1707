#include "shell/live_tag_colours.h"

#include <Qsci/qsciscintilla.h>

#include <QTest>
#include <string>

#include <gtest/gtest.h>

#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

using Sci = QsciScintillaBase;

// Colouring the screen as the editor draws reads the text where the editor
// keeps it: the gap, left by typing near the top, stays there, so the next
// key typed there moves no text; the tags on the screen are blue, the text
// between them black.
TEST(LiveTagColours, ColourTheScreenWithoutMovingTheText) {
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    LiveTagColours colours(buffer);
    std::string page;
    while (page.size() < (2 << 20)) {
        page += "<P>some words <B>here</B></P>\r\n";
    }
    buffer.SetText(page);
    ASSERT_TRUE(buffer.SetSelStart(3));
    buffer.TypeAtCaret("x");
    editor.resize(400, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    colours.SetOn(true);
    editor.viewport()->repaint();
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETGAPPOSITION), 4);
    // "<P>xsome words <B>here</B></P>": tags, words between them.
    const struct {
        Pos at;
        Rgb colour;
    } shown[] = {{0, kBrightBlue},  {2, kBrightBlue}, {3, kBlack},       {14, kBlack},
                 {15, kBrightBlue}, {18, kBlack},     {22, kBrightBlue}, {25, kBrightBlue}};
    for (const auto& s : shown) {
        EXPECT_EQ(buffer.ColorAt(s.at), s.colour) << s.at;
    }
}

}  // namespace
}  // namespace quillfen::testing
