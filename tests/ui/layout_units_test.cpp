#include "ui/layout_units.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include <QApplication>
#include <QTest>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/editor_find.h"
#include "core/text_find.h"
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

// Each byte takes the parity of the unit ends before it, read on both sides
// of the editor's gap and past any 64-byte block, from the start or going on
// from a byte in the middle.
TEST(LayoutUnits, MarkEachByteWithTheParityOfTheEndsBeforeIt) {
    QsciScintilla editor;
    std::mt19937 random(3);
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        const unsigned pick = random() % 8;
        text += pick == 0 ? ' ' : pick == 1 ? '>' : static_cast<char>('a' + pick);
    }
    editor.SendScintilla(Sci::SCI_ADDTEXT, text.size(), text.data());
    for (const Pos gap : {Pos{0}, Pos{1}, Pos{1000}, Pos{1777}, Pos(text.size())}) {
        // An insertion and its removal leave the gap there.
        editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(gap), "x");
        editor.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(gap), 1L);
        ASSERT_EQ(editor.SendScintilla(Sci::SCI_GETGAPPOSITION), gap);
        for (const Pos start : {Pos{0}, Pos{700}}) {
            editor.SendScintilla(Sci::SCI_STARTSTYLING, 0UL, 0L);
            editor.SendScintilla(Sci::SCI_SETSTYLING, static_cast<long>(text.size()), 0L);
            MarkLayoutUnits(editor, 0, start);
            MarkLayoutUnits(editor, start, Pos(text.size()) - start);
            EXPECT_EQ(StylesOf(editor), UnitsOf(text)) << "gap at " << gap << ", from " << start;
            EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETGAPPOSITION), gap) << "the gap stays";
        }
    }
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

// Replace All tells the editor which pieces change, and the editor gives
// each piece's new bytes the style of the first byte it replaces; the keeper
// marks the pieces that this leaves wrong, and the bytes after a piece only
// where the piece changed how many units come before them. That gives the
// styles a marking of the whole stretch from the first match to the last
// gives, with matches far apart and close together, replacements of more or
// fewer units than their matches, units ending inside them and matches that
// are empty; and text typed just before, which no paint has marked yet, is
// marked as a paint would have marked it.
TEST(LayoutUnits, MarkWhatReplaceAllChangedAsAWholeMarkingWould) {
    QsciScintilla pieces;
    QsciScintilla whole;
    for (QsciScintilla* editor : {&pieces, &whole}) {
        editor->setWrapMode(QsciScintilla::WrapWord);
        editor->resize(420, 300);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    }
    ScintillaBuffer byPieces(pieces);
    ScintillaBuffer byWhole(whole);
    std::string page;
    for (int i = 0; i < 250; ++i) {
        // Far enough apart to be marked one piece at a time, then close
        // together.
        page += "<P>garden <B>river</B> notes " + std::to_string(i) + " club home" +
                std::string(i < 200 ? 1400 : 3, i % 2 ? 'w' : ' ') + "</P>\r\n";
    }
    page += "river";
    struct Case {
        const char* pattern;
        const char* replacement;
        bool regex = false;
    };
    const Case cases[] = {
        {"river", "stream"},       {"river", "a b"},     {" notes", ""},
        {"<B>", "<B> "},           {"garden", "g>a>r"},  {"</P>\r\n", "</P>\n"},
        {"river", "st>ream"},      {"river", "stream>"}, {"(?=river)", "x", true},
        {"(?=river)", "x ", true}, {"</?B>", "", true},
    };
    const auto same = [&](const std::string& what) {
        const std::string a = StylesOf(pieces);
        const std::string b = StylesOf(whole);
        const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        EXPECT_TRUE(TextOf(pieces) == TextOf(whole) && differ.first == a.end())
            << what << ": styles differ from byte " << differ.first - a.begin();
    };
    for (const auto& [pattern, replacement, regex] : cases) {
        const std::string what = std::string(pattern) + " by " + replacement;
        FindOptions options;
        options.regex = regex;
        const TextQuery query = std::move(*TextQuery::Compile(pattern, options));
        byPieces.SetText(page);
        EXPECT_GE(ReplaceAllInEditor(byPieces, query, replacement).count, 200) << what;
        byWhole.SetText(page);
        const Replacement change = query.ReplaceAll(page, replacement);
        byWhole.SpliceText(change.start, change.length, ReplacedStretch(change, page));
        same(what);

        for (ScintillaBuffer* buffer : {&byPieces, &byWhole}) {
            buffer->SetText(page);
            ASSERT_TRUE(buffer->SetSelStart(40));
            buffer->TypeAtCaret(" x>y ");
            if (buffer == &byWhole) {
                whole.viewport()->repaint();
                QApplication::processEvents();
            }
            ReplaceAllInEditor(*buffer, query, replacement);
        }
        same(what + ", typed before with a paint and without");
    }
}

}  // namespace
}  // namespace quillfen
