#include <Qsci/qsciscintilla.h>

#include <QTest>

#include "maintenance/tag_highlight_cases.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

struct ScintillaBufferMaker {
    QsciScintilla editor;
    ScintillaBuffer scintilla{editor};
    EditorBuffer& buffer() { return scintilla; }
    // Shift alone: a key that goes down without changing the text.
    void pressKey() { QTest::keyClick(&editor, Qt::Key_Shift); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Scintilla, TagHighlightCases, ScintillaBufferMaker);

// The scan reads the page where the editor keeps it, in two pieces around
// the room it makes for typing: a tag the cut falls in is coloured whole, and
// the room stays at the caret, so the key after the scan moves no text.
TEST(TagHighlightScintilla, AScanReadsThePageWhereItStands) {
    ScintillaBufferMaker maker;
    ScintillaBuffer& buffer = maker.scintilla;
    buffer.SetText("a<P>bc<B>de</B>f");
    ASSERT_TRUE(buffer.SetSelStart(8));
    buffer.TypeAtCaret("x");
    const auto gap = [&] {
        return maker.editor.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION);
    };
    ASSERT_EQ(gap(), 9) << "typing left the room after the x, inside <Bx>";
    TagHighlightState state;
    HighlightTags(buffer, state);
    EXPECT_EQ(gap(), 9);
    std::string marks;
    for (Pos i = 0; i < buffer.Length(); ++i) {
        marks += buffer.ColorAt(i) == kBrightBlue ? '^' : '.';
    }
    EXPECT_EQ(marks, ".^^^..^^^^..^^^^.");
    EXPECT_EQ(buffer.Text(), "a<P>bc<Bx>de</B>f");
}

}  // namespace
}  // namespace quillfen::testing
