/*
 * Finds and replaces in a TextBuffer whose text and selection are set beforehand, then checks the
 * outcome, the text and the selection left behind. FindInEditor starts from the selection and
 * leaves its match selected, so a repeated call moves on. ReplaceInEditor builds on that: it
 * replaces a match that is already selected, then searches for the next one. ReplaceAllInEditor
 * works through the whole text or a scope in one go, and the last tests hold it to changing
 * nothing when it refuses. Table rows each get a fresh buffer, so no selection carries over
 * between them.
 */
#include "core/editor_find.h"

#include <gtest/gtest.h>

#include "core/memory_room.h"
#include "core/text_buffer.h"
#include "support/child_process.h"

namespace quillfen {
namespace {

// The result of Compile is dereferenced unchecked, so a pattern passed here must be one that
// compiles. With the default options a query ignores case and wraps around, which is why "<P>"
// finds "<p>" below.
TextQuery Query(std::string_view pattern, FindOptions options = {}) {
    return std::move(*TextQuery::Compile(pattern, options));
}

struct Editor {
    // The text goes in first because the selection is placed within it. A refused position is
    // recorded as a failure but does not stop the test.
    explicit Editor(std::string_view text, Pos start = 0, Pos length = 0) {
        buffer.SetText(text);
        EXPECT_TRUE(buffer.SetSelStart(start));
        EXPECT_TRUE(buffer.SetSelLength(length));
    }
    // Gives start and length, not start and end: {6, 3} covers offsets 6 up to 9.
    std::pair<Pos, Pos> Selection() const { return {buffer.SelStart(), buffer.SelLength()}; }
    TextBuffer buffer;
};

TEST(FindInEditor, SelectsTheNextOrPreviousMatchAroundTheSelection) {
    //                     0     6     12
    const std::string text = "<p>a  <p>b  <p>c";
    struct Case {
        Pos start, length;
        bool forward;
        bool wrap;
        FindOutcome outcome;
        std::pair<Pos, Pos> selection;
    };
    // Going back, a match counts by where it starts. From a caret at 1 the match at 0 is found
    // although it ends past the caret; from a selection starting at 0 nothing starts earlier, so
    // the search fails.
    const Case cases[] = {
        {0, 0, true, true, FindOutcome::Found, {0, 3}},
        // The selected match is passed over in both directions.
        {0, 3, true, true, FindOutcome::Found, {6, 3}},
        {6, 3, false, true, FindOutcome::Found, {0, 3}},
        {12, 3, true, true, FindOutcome::FoundAfterWrapping, {0, 3}},
        {0, 3, false, true, FindOutcome::FoundAfterWrapping, {12, 3}},
        // Without wrapping nothing is found and the selection stays.
        {12, 3, true, false, FindOutcome::NotFound, {12, 3}},
        {1, 0, false, false, FindOutcome::Found, {0, 3}},
        {0, 2, false, false, FindOutcome::NotFound, {0, 2}},
    };
    for (const Case& c : cases) {
        Editor editor(text, c.start, c.length);
        FindOptions options;
        options.wrap = c.wrap;
        EXPECT_EQ(FindInEditor(editor.buffer, Query("<P>", options), c.forward), c.outcome)
            << c.start << " " << c.forward;
        EXPECT_EQ(editor.Selection(), c.selection) << c.start << " " << c.forward;
    }
}

TEST(FindInEditor, MovesOnFromAnEmptyMatchAtTheCaret) {
    FindOptions regex;
    regex.regex = true;
    // The line ends are at offset 2, before the CR, and at 6, the end of the text. No match is
    // expected at 3, between CR and LF. Each match is empty, so a search that began again at the
    // caret would stay at 2 forever.
    Editor editor("ab\r\ncd", 0, 0);
    const TextQuery lineEnd = Query("$", regex);
    ASSERT_EQ(FindInEditor(editor.buffer, lineEnd, true), FindOutcome::Found);
    EXPECT_EQ(editor.Selection(), std::make_pair(Pos{2}, Pos{0}));
    ASSERT_EQ(FindInEditor(editor.buffer, lineEnd, true), FindOutcome::Found);
    EXPECT_EQ(editor.Selection(), std::make_pair(Pos{6}, Pos{0}));
    // The empty match at the very end is not found again there.
    ASSERT_EQ(FindInEditor(editor.buffer, lineEnd, true), FindOutcome::FoundAfterWrapping);
    EXPECT_EQ(editor.Selection(), std::make_pair(Pos{2}, Pos{0}));
}

TEST(ReplaceInEditor, ReplacesOnlyASelectedMatchThenFindsTheNext) {
    Editor editor("<b>x</b> <b>y</b>", 0, 0);
    const TextQuery query = Query("<b>");
    // Nothing selected: the first Replace only finds.
    EXPECT_EQ(ReplaceInEditor(editor.buffer, query, "<i>"), FindOutcome::Found);
    EXPECT_EQ(editor.buffer.Text(), "<b>x</b> <b>y</b>");
    EXPECT_EQ(editor.Selection(), std::make_pair(Pos{0}, Pos{3}));
    EXPECT_EQ(ReplaceInEditor(editor.buffer, query, "<i>"), FindOutcome::Found);
    EXPECT_EQ(editor.buffer.Text(), "<i>x</b> <b>y</b>");
    // The replacement is as long as the match, so the second "<b>" is still at offset 9.
    EXPECT_EQ(editor.Selection(), std::make_pair(Pos{9}, Pos{3}));
    FindOptions once;
    once.wrap = false;
    // The outcome tells of the search after the replacement, not of the replacement itself. The
    // selected match at 9 is replaced, and NotFound only means that no other follows with wrapping
    // off.
    EXPECT_EQ(ReplaceInEditor(editor.buffer, Query("<b>", once), "<i>"), FindOutcome::NotFound);
    EXPECT_EQ(editor.buffer.Text(), "<i>x</b> <i>y</b>");
}

TEST(ReplaceAllInEditor, CountsAndKeepsTheCaretInItsPlace) {
    // A caret outside the matches shifts by the growth before it: 9 has two matches before it,
    // each one longer, and becomes 11. A caret at a match's start stays there, so 2 remains 2. One
    // inside a match goes to the end of its replacement: 3 becomes 6.
    struct Case {
        Pos caret;
        Pos expected;
    };
    // "xx<a><a>yy<a>zz" becomes "xx<b1><b1>yy<b1>zz".
    const Case cases[] = {{1, 1}, {2, 2}, {3, 6}, {9, 11}, {11, 16}, {13, 16}, {14, 17}, {15, 18}};
    for (const Case& c : cases) {
        Editor editor("xx<a><a>yy<a>zz", c.caret, 0);
        EXPECT_EQ(ReplaceAllInEditor(editor.buffer, Query("<A>"), "<b1>").count, 3);
        EXPECT_EQ(editor.buffer.Text(), "xx<b1><b1>yy<b1>zz");
        EXPECT_EQ(editor.Selection(), std::make_pair(c.expected, Pos{0})) << c.caret;
    }
    // With no match even a selection of some length is kept, not reduced to a caret.
    Editor untouched("abc", 2, 1);
    EXPECT_EQ(ReplaceAllInEditor(untouched.buffer, Query("x"), "y").count, 0);
    EXPECT_EQ(untouched.Selection(), std::make_pair(Pos{2}, Pos{1}));
}

TEST(FindInEditor, AScopeKeepsTheSearchInside) {
    //                        0     6     12    18
    const std::string text = "<p>a  <p>b  <p>c  <p>d";
    // The two numbers are offsets, and a match may end exactly at the second one. Selecting this
    // scope therefore takes start 5 and length 12.
    const FindScope scope{5, 17};  // holds the second and third <p>
    struct Case {
        Pos start, length;
        bool forward;
        FindOutcome outcome;
        std::pair<Pos, Pos> selection;
    };
    // Wrapping stays inside the scope as well: going forward from the match at 12 leads to the one
    // at 6, never to those at 18 or 0.
    const Case cases[] = {
        // The scope itself selected: from its start, or its end going back.
        {5, 12, true, FindOutcome::Found, {6, 3}},
        {5, 12, false, FindOutcome::Found, {12, 3}},
        {6, 3, true, FindOutcome::Found, {12, 3}},
        {12, 3, true, FindOutcome::FoundAfterWrapping, {6, 3}},
        {6, 3, false, FindOutcome::FoundAfterWrapping, {12, 3}},
        // A caret outside counts as at the nearer edge.
        {0, 0, true, FindOutcome::Found, {6, 3}},
        {20, 0, false, FindOutcome::Found, {12, 3}},
    };
    for (const Case& c : cases) {
        Editor editor(text, c.start, c.length);
        EXPECT_EQ(FindInEditor(editor.buffer, Query("<P>"), c.forward, scope), c.outcome)
            << c.start << " " << c.forward;
        EXPECT_EQ(editor.Selection(), c.selection) << c.start << " " << c.forward;
    }
    // A match crossing the scope's edge is not one.
    Editor crossing(text, 0, 0);
    // The match covers 9 to 15, so a scope ending at 12 cuts it and one ending at 17 holds it
    // whole.
    EXPECT_EQ(FindInEditor(crossing.buffer, Query("b  <p>"), true, FindScope{4, 12}),
              FindOutcome::NotFound);
    EXPECT_EQ(FindInEditor(crossing.buffer, Query("b  <p>"), true, FindScope{4, 17}),
              FindOutcome::Found);
}

TEST(ReplaceAllInEditor, AScopeLeavesTheRestOfThePage) {
    Editor editor("<a> <a> <a> <a>", 4, 7);
    EXPECT_EQ(ReplaceAllInEditor(editor.buffer, Query("<A>"), "<bb>", {}, FindScope{4, 11}).count,
              2);
    EXPECT_EQ(editor.buffer.Text(), "<a> <bb> <bb> <a>");
    Editor one("<a> <a>", 4, 3);
    bool replaced = false;
    // The scope holds just the selected match. Once that is replaced, wrapping finds nothing more,
    // since the "<a>" at 0 lies outside; the replaced flag is what tells this apart from having
    // done nothing.
    EXPECT_EQ(ReplaceInEditor(one.buffer, Query("<A>"), "<bb>", &replaced, FindScope{4, 7}),
              FindOutcome::NotFound);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(one.buffer.Text(), "<a> <bb>") << "nothing found after it inside the scope";
}

// A page that would grow too long, a change that needs more memory than
// there is, and a search cut short on the way all leave the page as it was
// and say why.
TEST(ReplaceAllInEditor, IsAllOrNothing) {
    FindOptions regex;
    regex.regex = true;
    // a(30) then b: (a+)+$ gives up there, after foo1 and before foo2.
    const std::string costly = "foo1\n" + std::string(30, 'a') + "b\nfoo2\nfoo3";
    // The 11 is the old length of 5 plus 2 more for each of the 3 matches.
    const ReplacePlan aaa{0, 5, 11, 3};  // "a-a-a" to "abc-abc-abc"
    struct Case {
        std::string text;
        TextQuery query;
        std::string replacement;
        // Holds the longest text allowed, then the memory available. Both limits are inclusive: a
        // length of 11 passes where 10 is refused, and exactly the memory needed passes where one
        // less is refused.
        ReplaceRoom room;
        ReplaceAllOutcome outcome;
        std::string after;
    };
    // In the costly rows the nested repeat can split thirty a's in 2^29 ways before failing at the
    // b. Giving up must be reported as such, not as no match, and foo1, found before that point,
    // must stay unreplaced.
    const Case cases[] = {
        {"a-a-a",
         Query("a"),
         "abc",
         {10, TextQuery::kAnywhere},
         {0, ReplaceRefusal::TooLong},
         "a-a-a"},
        {"a-a-a",
         Query("a"),
         "abc",
         {11, TextQuery::kAnywhere},
         {3, ReplaceRefusal::None},
         "abc-abc-abc"},
        {"a-a-a",
         Query("a"),
         "abc",
         {11, ReplaceAllNeeds(aaa, 5) - 1},
         {0, ReplaceRefusal::NoMemory},
         "a-a-a"},
        {"a-a-a",
         Query("a"),
         "abc",
         {11, ReplaceAllNeeds(aaa, 5)},
         {3, ReplaceRefusal::None},
         "abc-abc-abc"},
        {costly, Query("foo\\d|(a+)+$", regex), "BAR", {}, {0, ReplaceRefusal::GaveUp}, costly},
        {std::string(30, 'a') + "b",
         Query("(a+)+$", regex),
         "BAR",
         {},
         {0, ReplaceRefusal::GaveUp},
         std::string(30, 'a') + "b"},
    };
    for (const Case& c : cases) {
        Editor editor(c.text, 1, 0);
        const ReplaceAllOutcome outcome =
            ReplaceAllInEditor(editor.buffer, c.query, c.replacement, c.room);
        EXPECT_EQ(outcome.count, c.outcome.count) << c.after;
        EXPECT_EQ(outcome.refused, c.outcome.refused) << c.after;
        EXPECT_EQ(editor.buffer.Text(), c.after);
    }
}

// A page that grows a hundredfold under a small address space: refused
// before anything is made, where building the new text would fail.
TEST(ReplaceAllInEditor, RefusesWhatTheMemoryLeftCannotHold) {
    if (testing::kSanitizedMemory) {
        GTEST_SKIP() << "the sanitizers' allocator ends the process where malloc would fail";
    }
    // The limit holds for a whole process, so it is set in a child and the other tests keep their
    // memory. The findings come back as text.
    const testing::ChildOutput child = testing::RunInChild([] {
        Editor editor(std::string(4 << 20, 'x'));
        // 200 MB more than the process has now; the new text is 400 MB.
        if (!testing::LimitAddressSpace(200 << 20)) {
            // This differs from the report expected below, so a limit that could not be set fails
            // the test instead of passing unnoticed.
            return std::string("no limit");
        }
        ReplaceRoom room;
        // Measured after the limit is set and the page is loaded, so that it reflects what is left
        // for the new text.
        room.memory = MemoryRoom();
        const ReplaceAllOutcome outcome =
            ReplaceAllInEditor(editor.buffer, Query("x"), std::string(99, 'y'), room);
        return std::to_string(outcome.count) + " " +
               std::to_string(outcome.refused == ReplaceRefusal::NoMemory) + " " +
               std::to_string(editor.buffer.Text() == std::string(4 << 20, 'x'));
    });
    EXPECT_TRUE(child.ok) << child.status;
    EXPECT_EQ(child.report, "0 1 1");
}

}  // namespace
}  // namespace quillfen
