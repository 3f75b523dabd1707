#include "ui/scintilla_colours.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text_buffer.h"
#include "ui/scintilla_buffer.h"
#include "ui/shown_colours.h"

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// A shown, wrapping editor holding a page far longer than its screen, with a
// tag on every line. Colours reach Scintilla only for the lines it draws, for
// a colour read and before an edit; these tests look at what Scintilla itself
// holds to draw to see that it is right wherever the user looks.
class LongPageInEditor : public ::testing::Test {
  protected:
    static constexpr int kLines = 20000;

    LongPageInEditor() {
        editor.setWrapMode(QsciScintilla::WrapWord);
        editor.resize(400, 300);
        editor.show();
        std::string page;
        for (int i = 0; i < kLines; ++i) {
            tags.push_back(static_cast<Pos>(page.size()));
            page += "<P>line " + std::to_string(i) + "\r\n";
        }
        buffer.SetText(page);
        QApplication::processEvents();
    }
    bool Shown(Pos position) { return ShownInColour(editor, position); }
    void ColourEveryTag() {
        for (const Pos tag : tags) {
            buffer.ColorRange(tag, 3, kBrightBlue);
        }
    }
    void Show(long line) {
        editor.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(line));
        editor.viewport()->repaint();
    }

    QsciScintilla editor;
    ScintillaBuffer buffer{editor};
    std::vector<Pos> tags;
};

TEST_F(LongPageInEditor, LinesAreDrawnInTheirColoursWhereverTheViewGoes) {
    ColourEveryTag();
    Show(0);
    EXPECT_TRUE(Shown(tags.front()));
    Show(kLines / 2);
    EXPECT_TRUE(Shown(tags[kLines / 2 + 1]));
    Show(kLines - 5);
    EXPECT_TRUE(Shown(tags.back()));
    EXPECT_FALSE(Shown(tags.back() + 3));
}

// Colours change no width: the styles Scintilla lays lines out by stay as
// they were, so a scan never makes it wrap the page again.
TEST_F(LongPageInEditor, ColouringLeavesTheStylesLinesAreLaidOutBy) {
    auto styles = [this] {
        std::string held;
        for (Pos at = 0; at < buffer.Length(); at += 7) {
            held += static_cast<char>(
                editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
        }
        return held;
    };
    const std::string before = styles();
    ColourEveryTag();
    Show(kLines / 2);
    ASSERT_EQ(buffer.ColorAt(tags.back()), kBrightBlue);
    EXPECT_TRUE(styles() == before);
}

TEST_F(LongPageInEditor, TurningAPartlyDrawnScanBlackLeavesNoColourAnywhere) {
    ColourEveryTag();
    Show(0);
    Show(kLines / 2);
    buffer.ColorRange(0, buffer.Length(), kBlack);
    Show(kLines / 2);
    Show(kLines - 5);
    for (const Pos tag : tags) {
        ASSERT_FALSE(Shown(tag)) << tag;
        ASSERT_EQ(buffer.ColorAt(tag), kBlack) << tag;
    }
}

TEST_F(LongPageInEditor, AnEditAfterAPartlyDrawnScanKeepsEveryColourWithItsText) {
    ColourEveryTag();
    Show(0);
    // Straight through the widget, as a paste or an undo is.
    editor.SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "xx");
    for (const Pos tag : {tags[1], tags[kLines / 2], tags.back()}) {
        EXPECT_TRUE(Shown(tag + 2)) << tag;
        EXPECT_FALSE(Shown(tag + 5)) << tag;
    }
}

// The bytes that may be coloured move with the text, so a later reset to
// black finds them after insertions and deletions before them.
TEST_F(LongPageInEditor, ColouredBytesAreFoundAgainAfterTheTextAroundThemMoved) {
    const Pos tag = tags[kLines / 2];
    buffer.ColorRange(tag, 3, kBrightBlue);
    ASSERT_EQ(buffer.ColorAt(tag), kBrightBlue);
    editor.SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "12345");
    editor.SendScintilla(Sci::SCI_DELETERANGE, 10UL, 2L);
    ASSERT_TRUE(Shown(tag + 3));
    buffer.ColorRange(0, buffer.Length(), kBlack);
    EXPECT_EQ(buffer.ColorAt(tag + 3), kBlack);
    EXPECT_FALSE(Shown(tag + 4));
}

// Colouring, editing and drawing in any order gives the colours the
// in-memory buffer has after the same steps: collected runs, the stretches
// already handed over and the bytes between them all move with the text.
TEST(ScintillaColours, AgreeWithTheInMemoryBufferWhateverHappens) {
    QsciScintilla editor;
    editor.resize(200, 60);
    editor.show();
    ScintillaBuffer real(editor);
    TextBuffer model;
    std::string page;
    for (int i = 0; i < 40; ++i) {
        page += "<b" + std::to_string(i) + ">x</b>\r\n";
    }
    real.SetText(page);
    model.SetText(page);
    std::mt19937 random(5);
    auto below = [&](Pos n) { return std::uniform_int_distribution<Pos>(0, n - 1)(random); };
    for (int step = 0; step < 400; ++step) {
        const Pos length = real.Length();
        switch (below(6)) {
            case 0:
            case 1: {
                const Pos start = below(length);
                const Pos runLength = 1 + below(12);
                const Rgb colour = below(3) == 0 ? kBlack : kBrightBlue;
                real.ColorRange(start, runLength, colour);
                model.ColorRange(start, runLength, colour);
                break;
            }
            case 2: {
                // A scan-like series of runs, or all black.
                const Rgb colour = below(2) == 0 ? kBlack : kBrightBlue;
                for (Pos start = below(8); start < length; start += 9 + below(20)) {
                    real.ColorRange(start, 3, colour);
                    model.ColorRange(start, 3, colour);
                }
                break;
            }
            case 3: {
                const Pos at = below(length);
                const Pos removed = std::min<Pos>(below(6), length - at);
                const std::string text(static_cast<std::size_t>(below(4)), 'n');
                for (EditorBuffer* buffer :
                     {static_cast<EditorBuffer*>(&real), static_cast<EditorBuffer*>(&model)}) {
                    ASSERT_TRUE(buffer->SetSelStart(at));
                    ASSERT_TRUE(buffer->SetSelLength(removed));
                    buffer->SetSelText(text);
                }
                break;
            }
            case 4:
                editor.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                                     static_cast<unsigned long>(below(40)));
                editor.viewport()->repaint();
                break;
            default:
                editor.viewport()->repaint();
                break;
        }
        ASSERT_EQ(real.Text(), model.Text());
        if (step % 20 == 19) {
            for (Pos i = 0; i < model.Length(); ++i) {
                ASSERT_EQ(real.ColorAt(i), model.ColorAt(i)) << "step " << step << " at " << i;
            }
        }
    }
}

}  // namespace
}  // namespace quillfen
