#include "ui/layout_units.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ui/scintilla_buffer.h"
#include "ui/wait_for_wrapping.h"

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// The same page in an editor run by the buffer, which marks it in layout
// units, and in one that holds it in a single style: every line must wrap
// into the same screen lines and every character stand at the same place.
TEST(LayoutUnits, LeaveLineBreaksAndPlacesAsTheyWere) {
    std::string page;
    for (int i = 0; i < 300; ++i) {
        page += "<P ALIGN=CENTER>garden <A HREF=\"notes" + std::to_string(i) +
                ".html\">river notes</A> caf\xc3\xa9 \xc3\xbc"
                "ber club <B>home</B> start" +
                std::string(static_cast<std::size_t>(i % 7), ' ') + "contact</P>\r\n";
        if (i % 50 == 0) {
            page += std::string(2000, 'w') + " one very long word\r\n";
        }
    }
    QsciScintilla marked;
    QsciScintilla plain;
    for (QsciScintilla* editor : {&marked, &plain}) {
        editor->setWrapMode(QsciScintilla::WrapWord);
        editor->resize(420, 300);
        editor->show();
    }
    ScintillaBuffer buffer(marked);
    buffer.SetText(page);
    plain.setFont(marked.font());
    plain.SendScintilla(Sci::SCI_STYLECLEARALL);
    plain.SendScintilla(Sci::SCI_ADDTEXT, page.size(), page.data());
    QApplication::processEvents();
    for (QsciScintilla* editor : {&marked, &plain}) {
        // Lines wrap in the background, a slice at a time.
        WaitForWrapping(*editor);
        ASSERT_EQ(ScreenLines(*editor), WrappedScreenLines(*editor));
    }
    ASSERT_NE(marked.SendScintilla(Sci::SCI_GETSTYLEAT, 8UL),
              marked.SendScintilla(Sci::SCI_GETSTYLEAT, 1UL))
        << "the page is held in more than one style";

    const long lines = plain.SendScintilla(Sci::SCI_GETLINECOUNT);
    ASSERT_EQ(marked.SendScintilla(Sci::SCI_GETLINECOUNT), lines);
    long wrapped = 0;
    for (long line = 0; line < lines; ++line) {
        const long count = plain.SendScintilla(Sci::SCI_WRAPCOUNT, line);
        ASSERT_EQ(marked.SendScintilla(Sci::SCI_WRAPCOUNT, line), count) << "line " << line;
        wrapped += count > 1 ? 1 : 0;
    }
    EXPECT_GT(wrapped, lines / 4) << "the page wraps";
    for (unsigned long at = 0; at < page.size(); at += 97) {
        // Lines wrapped earlier or later would stand elsewhere too.
        plain.SendScintilla(
            Sci::SCI_SETFIRSTVISIBLELINE,
            plain.SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE,
                                plain.SendScintilla(Sci::SCI_LINEFROMPOSITION, at)));
        marked.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE,
                             plain.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
        ASSERT_EQ(marked.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(at)),
                  plain.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(at)))
            << "byte " << at;
        ASSERT_EQ(marked.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(at)),
                  plain.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(at)))
            << "byte " << at;
    }
}

using Ranges = std::vector<std::pair<Pos, Pos>>;

struct RangesCase {
    const char* name;
    // Each step: +at,length inserts, -at,length deletes, =start,end marks.
    std::vector<std::tuple<char, Pos, Pos>> steps;
    Ranges expected;
};

TEST(InsertedRanges, FollowTheText) {
    const RangesCase cases[] = {
        {"typed on", {{'+', 10, 1}, {'+', 11, 1}, {'+', 12, 1}}, {{10, 13}}},
        {"typed before", {{'+', 10, 1}, {'+', 10, 1}}, {{10, 12}}},
        {"apart, moved by one before them",
         {{'+', 50, 2}, {'+', 10, 3}, {'+', 0, 1}},
         {{0, 1}, {11, 14}, {54, 56}}},
        {"a deletion inside", {{'+', 10, 5}, {'-', 12, 2}}, {{10, 13}}},
        {"a deletion over the whole", {{'+', 10, 5}, {'-', 8, 9}}, {}},
        {"a deletion joins two", {{'+', 10, 2}, {'+', 20, 2}, {'-', 11, 10}}, {{10, 12}}},
        {"a deletion before moves them", {{'+', 10, 2}, {'-', 0, 4}}, {{6, 8}}},
        {"a deletion after leaves them", {{'+', 10, 2}, {'-', 12, 4}}, {{10, 12}}},
        {"marked in the middle", {{'+', 10, 10}, {'=', 12, 15}}, {{10, 12}, {15, 20}}},
        {"marked over two", {{'+', 10, 2}, {'+', 20, 2}, {'=', 0, 30}}, {}},
    };
    for (const RangesCase& c : cases) {
        InsertedRanges ranges;
        for (const auto& [kind, a, b] : c.steps) {
            if (kind == '+') {
                ranges.Inserted(a, b);
            } else if (kind == '-') {
                ranges.Deleted(a, b);
            } else {
                ranges.Marked(a, b);
            }
        }
        EXPECT_EQ(ranges.Ranges(), c.expected) << c.name;
    }
}

TEST(InsertedRanges, JoinTheClosestPastTheMost) {
    InsertedRanges ranges;
    for (Pos i = 0; i < static_cast<Pos>(InsertedRanges::kMostRanges); ++i) {
        ranges.Inserted(i * 10, 1);  // lands 9 bytes after the one before
    }
    const Pos last = static_cast<Pos>(InsertedRanges::kMostRanges - 1) * 10;
    ranges.Inserted(last + 3, 1);  // two bytes after the last: the closest
    ASSERT_EQ(ranges.Ranges().size(), InsertedRanges::kMostRanges);
    EXPECT_EQ(ranges.Ranges().back(), (std::pair<Pos, Pos>{last, last + 4}));
    EXPECT_EQ(ranges.Ranges().front(), (std::pair<Pos, Pos>{0, 1}));
}

// The styles MarkLayoutUnits gives a whole text.
std::string UnitsOf(const std::string& text) {
    std::string styles;
    char style = 0;
    for (const char c : text) {
        styles += style;
        if (c == ' ' || c == '>') {
            style ^= 1;
        }
    }
    return styles;
}

std::string StylesOf(QsciScintilla& editor) {
    std::string styles;
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    for (long at = 0; at < length; ++at) {
        styles += static_cast<char>(editor.SendScintilla(Sci::SCI_GETSTYLEAT, at));
    }
    return styles;
}

std::string TextOf(QsciScintilla& editor) {
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    editor.SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(length + 1), text.data());
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Text that comes in by typing, pasting or undoing is marked by the next
// paint, and the whole text then counts as styled: asked for styles again at
// every paint, the editor would lay out the line on the screen afresh for
// every caret move.
TEST(LayoutUnits, KeepTheTextMarkedAndStyledAsItChanges) {
    QsciScintilla editor;
    editor.setWrapMode(QsciScintilla::WrapWord);
    editor.resize(420, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ScintillaBuffer buffer(editor);
    buffer.SetText("<P>garden <B>river</B> notes</P> club home");
    const auto painted = [&editor] {
        editor.viewport()->repaint();
        QApplication::processEvents();
        return editor.SendScintilla(Sci::SCI_GETENDSTYLED) ==
               editor.SendScintilla(Sci::SCI_GETLENGTH);
    };
    ASSERT_TRUE(painted());

    editor.SendScintilla(Sci::SCI_DOCUMENTEND);
    QTest::keyClicks(&editor, " a<I>b c");
    EXPECT_TRUE(painted()) << "typed at the end";
    EXPECT_EQ(StylesOf(editor), UnitsOf(TextOf(editor))) << "typed at the end";

    editor.SendScintilla(Sci::SCI_DOCUMENTSTART);
    QTest::keyClicks(&editor, "x> y");
    EXPECT_TRUE(painted()) << "typed at the start";
    EXPECT_EQ(StylesOf(editor).substr(0, 4), UnitsOf("x> y"));

    const std::string before = StylesOf(editor);
    editor.SendScintilla(Sci::SCI_SETSEL, 6UL, 30L);
    editor.SendScintilla(Sci::SCI_CUT);
    EXPECT_TRUE(painted()) << "cut";
    editor.SendScintilla(Sci::SCI_UNDO);
    EXPECT_TRUE(painted()) << "undone";
    EXPECT_EQ(StylesOf(editor), before) << "undone, the text is marked as it was";
    editor.SendScintilla(Sci::SCI_DOCUMENTEND);
    editor.SendScintilla(Sci::SCI_PASTE);
    EXPECT_TRUE(painted()) << "pasted";
    EXPECT_EQ(StylesOf(editor), UnitsOf(TextOf(editor))) << "pasted at the end";
}

}  // namespace
}  // namespace quillfen
