/*
 * Checks the column of a position in a line, where tabs and multi-byte characters make it differ
 * from the byte offset. ColumnAfter counts a stretch of text directly and is tested first.
 * LineColumns remembers places along a line to avoid recounting, so the fixture compares its
 * answers with a full ColumnAfter count and adds up the bytes it reads. Edits go through Insert
 * and Erase, which report each change to it.
 */
#include "core/line_column.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace quillfen::testing {
namespace {

struct ColumnCase {
    // The text is counted on from column from, and column is where it ends.
    std::string_view stretch;
    long long from;
    long long column;
};

TEST(ColumnAfter, CountsCharactersAndTabsToTheirStop) {
    // A tab always advances, to the next multiple of the width: from 7 to 8, but from 8 to 16.
    // "ab\tc\t" runs 2, 8, 9, 16.
    const ColumnCase cases[] = {
        {"", 0, 0},
        {"abc", 0, 3},
        {"abc", 5, 8},
        {"\t", 0, 8},
        {"a\t", 0, 8},
        {"\t", 7, 8},
        {"\t", 8, 16},
        {"ab\tc\t", 0, 16},
        {"caf\xC3\xA9", 0, 4},
        {"\xE6\x97\xA5\xF0\x9F\x98\x80", 0, 2},
        // Bytes of no well-formed sequence count one each.
        {"\xFF\xC3(\x80", 0, 4},
        {"\xE2\x82", 0, 2},
    };
    for (const ColumnCase& c : cases) {
        EXPECT_EQ(ColumnAfter(c.stretch, c.from, 8), c.column) << c.stretch << " from " << c.from;
    }
    EXPECT_EQ(ColumnAfter("a\tb", 0, 4), 5);
}

// A page of three lines, the middle one long, with tabs and characters of
// several bytes; the editor's reads counted.
class LineColumnsTest : public ::testing::Test {
  protected:
    LineColumnsTest() {
        text = "first line\r\n";
        // The bounds are taken while the text grows: lineStart just after the first line break,
        // lineEnd just before the second.
        lineStart = static_cast<Pos>(text.size());
        for (int i = 0; i < 10000; ++i) {
            text += i % 7 == 0 ? "\tcaf\xC3\xA9 " : "word\xE6\x97\xA5 ab ";
        }
        lineEnd = static_cast<Pos>(text.size());
        text += "\r\nlast";
    }

    long long Column(Pos position) {
        // The reader handed to ColumnOf checks that no read leaves the line and adds its size to
        // read. The view it returns points into text, so it is good only until the next edit.
        return columns.ColumnOf(lineStart, position, 8, [this](Pos from, Pos to) {
            EXPECT_LE(lineStart, from);
            EXPECT_LE(to, lineEnd);
            read += to - from;
            return std::string_view(text).substr(std::size_t(from), std::size_t(to - from));
        });
    }

    // The reference answer: counts from the line's start every time and remembers nothing.
    long long Counted(Pos position) const {
        return ColumnAfter(std::string_view(text).substr(std::size_t(lineStart),
                                                         std::size_t(position - lineStart)),
                           0, 8);
    }

    // Moves lineEnd but not lineStart, so a caller inserting above the line must move lineStart
    // itself.
    void Insert(Pos at, const std::string& bytes) {
        columns.Changed(at);
        text.insert(std::size_t(at), bytes);
        lineEnd += static_cast<Pos>(bytes.size());
    }

    void Erase(Pos at, Pos length) {
        columns.Changed(at);
        text.erase(std::size_t(at), std::size_t(length));
        lineEnd -= length;
    }

    std::string text;
    Pos lineStart = 0;
    Pos lineEnd = 0;
    LineColumns columns;
    Pos read = 0;
};

TEST_F(LineColumnsTest, CountsEachKeyFromAPlaceNearby) {
    // The line must be far longer than one step, or the limits on reading below would prove
    // little.
    ASSERT_GT(lineEnd - lineStart, 10 * LineColumns::kColumnStep);
    // The first count walks the line once.
    EXPECT_EQ(Column(lineEnd), Counted(lineEnd));
    EXPECT_EQ(read, lineEnd - lineStart);

    // Keys at the end of the line: typing, Backspace, Left, Right, Home and
    // back to the end.
    const auto key = [&](const char* what, const std::function<Pos()>& act,
                         Pos most = LineColumns::kColumnStep + 8) {
        // Reset before the action, so reads made inside it, as in the Left case, count towards the
        // limit too.
        read = 0;
        const Pos caret = act();
        EXPECT_EQ(Column(caret), Counted(caret)) << what;
        EXPECT_LE(read, most) << what;
    };
    Pos caret = lineEnd;
    key("typing", [&] {
        Insert(caret, "x");
        return ++caret;
    });
    key("a tab", [&] {
        Insert(caret, "\t");
        return ++caret;
    });
    key("Backspace", [&] {
        Erase(--caret, 1);
        return caret;
    });
    key("Left over a character of two bytes", [&] {
        Insert(caret, "\xC3\xA9");
        caret += 2;
        Column(caret);
        return caret -= 2;
    });
    key("Right", [&] { return caret += 2; });
    key("Home", [&] { return caret = lineStart; });
    key("End", [&] { return caret = lineEnd; });
    key("in the middle", [&] { return caret = lineStart + (lineEnd - lineStart) / 2 + 1; });
    key("typing in the middle", [&] {
        Insert(caret, "\t\t");
        caret += 2;
        return caret;
    });
    // The places after that change are counted again once.
    const Pos rest = lineEnd - caret + LineColumns::kColumnStep;
    // Gets a larger limit, the whole tail after the change plus one step. The next key is back
    // under the usual limit, which shows that the recounted places were kept.
    key(
        "End again after it", [&] { return caret = lineEnd; }, rest);
    key("typing there", [&] {
        Insert(caret, "y");
        return ++caret;
    });

    // A change on a line above moves this one: counted afresh from its
    // start.
    Insert(2, "ab");
    lineStart += 2;
    read = 0;
    EXPECT_EQ(Column(lineEnd), Counted(lineEnd));
    // Exactly one full walk: nothing remembered from the old position was used.
    EXPECT_EQ(read, lineEnd - lineStart);
}

}  // namespace
}  // namespace quillfen::testing
