/*
 * Checks searching and replacing with a compiled TextQuery, and the counting of lines. Query
 * compiles a pattern with the flags from Opts, and the tests then search or replace in plain text,
 * with positions and lengths in bytes. Where results are hard to list by hand, one way of
 * searching is held against another: Previous against a forward walk, the plain search against the
 * regular expression engine. The random page comes from a fixed seed, so a failure shows again on
 * the next run. The last test covers LineCount and LineStart, which need no query.
 */
#include "core/text_find.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/text_lines.h"

namespace quillfen {
namespace {

// The braces fill FindOptions by position, so the order here must follow the order of its fields.
// Next pays no heed to wrap; if it did, AllNext would never end.
FindOptions Opts(bool matchCase, bool wholeWord, bool regex, bool wrap = true) {
    return {matchCase, wholeWord, regex, wrap};
}

// For patterns that must compile. Tests of refused patterns call Compile themselves.
TextQuery Query(std::string_view pattern, const FindOptions& options) {
    std::optional<TextQuery> query = TextQuery::Compile(pattern, options);
    EXPECT_TRUE(query.has_value()) << pattern;
    return std::move(*query);
}

// Every match start from the beginning, found one after another.
std::vector<TextMatch> AllNext(std::string_view text, const TextQuery& query) {
    std::vector<TextMatch> found;
    for (Pos from = 0; auto match = query.Next(text, from);) {
        found.push_back(*match);
        // Going on behind the match keeps matches from overlapping: "aa" in "aaaaa" is found at 0
        // and 2. The minimum of one byte gets past an empty match, which would otherwise be found
        // again without end.
        from = match->start + std::max<Pos>(1, match->length);
    }
    return found;
}

TEST(TextQuery, FindsWhatEachOptionAsksFor) {
    struct Case {
        const char* text;
        const char* pattern;
        FindOptions options;
        std::vector<TextMatch> expected;
    };
    // Each expected pair is start and length in bytes. The capital and small umlauts take two
    // bytes in UTF-8, so the five-letter word has length 6 and the second one starts at 7. For the
    // same reason the lone "cat" after the accented word starts at 6.
    const Case cases[] = {
        // Letter case, ASCII and beyond.
        {"<P>a <p>b", "<p>", Opts(false, false, false), {{0, 3}, {5, 3}}},
        {"<P>a <p>b", "<p>", Opts(true, false, false), {{5, 3}}},
        {"Ärger ärger", "ärger", Opts(false, false, false), {{0, 6}, {7, 6}}},
        {"Ärger ärger", "ärger", Opts(true, false, false), {{7, 6}}},
        // Whole words: letters, digits, underscores and other scripts join;
        // a match that ends in a sign needs no space after it.
        {"cat concat cat_ cat9 (cat)", "cat", Opts(false, true, false), {{0, 3}, {22, 3}}},
        {"caté cat", "cat", Opts(false, true, false), {{6, 3}}},
        {"<b>bold</b>", "<b>", Opts(false, true, false), {{0, 3}}},
        // Literal text is literal, also characters that mean something in
        // a regular expression.
        {"a.b axb a.b", "a.b", Opts(false, false, false), {{0, 3}, {8, 3}}},
        {"a.b axb", "a.b", Opts(false, false, true), {{0, 3}, {4, 3}}},
        {"x(1) x(2)", "(", Opts(false, false, false), {{1, 1}, {6, 1}}},
        // Regular expressions: classes, lines ending in CR LF, LF or CR.
        {"<h1>A</h1><H2>B</H2>", "<h[1-6]>", Opts(false, false, true), {{0, 4}, {10, 4}}},
        {"one\r\ntwo\nthree\rfour", "^t\\w+$", Opts(false, false, true), {{5, 3}, {9, 5}}},
        {"ab\r\ncd", "b.", Opts(false, false, true), {}},
        {"word words", "\\bword\\b", Opts(false, false, true), {{0, 4}}},
        {"word words", "word", Opts(false, true, true), {{0, 4}}},
        // Bytes that are not UTF-8 never match and never stop a search.
        {"a\xff\xfe<p>\xc3", "<p>", Opts(false, false, false), {{3, 3}}},
        {"a\xff\xfe<p>\xc3", ".", Opts(false, false, true), {{0, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {"no match here", "xyz", Opts(false, false, false), {}},
    };
    for (const Case& c : cases) {
        const TextQuery query = Query(c.pattern, c.options);
        EXPECT_EQ(AllNext(c.text, query), c.expected) << c.text << " / " << c.pattern;
    }
}

TEST(TextQuery, RefusesAnEmptyPatternAndABrokenExpression) {
    std::string error;
    EXPECT_FALSE(TextQuery::Compile("", Opts(false, false, false), &error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the message checked next can't be left over from the empty pattern.
    error.clear();
    EXPECT_FALSE(TextQuery::Compile("a(b", Opts(false, false, true), &error));
    EXPECT_NE(error.find("parenthes"), std::string::npos) << error;
    // The same text is fine as a literal pattern, where the bracket has no meaning.
    EXPECT_TRUE(TextQuery::Compile("a(b", Opts(false, false, false)));
}

// Next returns nothing both when there is no match and when it stopped early; GaveUp tells the two
// apart. The nested repeats can divide the 40 letters in 2 to the power of 39 ways, and none of
// them is followed by a b or c.
TEST(TextQuery, SaysWhenAnExpressionTookTooLong) {
    const std::string text = std::string(40, 'a') + "!";
    const TextQuery costly = Query("(a+)+(b|c)", Opts(false, false, true));
    EXPECT_EQ(costly.Next(text, 0), std::nullopt);
    EXPECT_TRUE(costly.GaveUp());
    const TextQuery plain = Query("ab", Opts(false, false, true));
    EXPECT_EQ(plain.Next(text, 0), std::nullopt);
    EXPECT_FALSE(plain.GaveUp());
}

TEST(TextQuery, SearchesForwardAndBackwardWithAndWithoutWrapping) {
    const std::string text = "<p>one</p> <p>two</p>";
    //                        0          11
    const TextQuery wrapping = Query("<p>", Opts(false, false, false, true));
    const TextQuery stopping = Query("<p>", Opts(false, false, false, false));
    struct Case {
        bool forward;
        Pos from;
        std::optional<Pos> wrapped;  // start found with wrapping on
        std::optional<Pos> stopped;  // and with it off
        bool wraps;
    };
    // Forward, a match starting right at the given place counts; backward, only one starting
    // before it does. So 11 backward gives 0, while 21, the end of the text, gives 11. From 12
    // forward and from 0 backward nothing is left, and the search either wraps or finds nothing.
    const Case cases[] = {
        {true, 0, 0, 0, false},     {true, 1, 11, 11, false}, {true, 12, 0, std::nullopt, true},
        {false, 21, 11, 11, false}, {false, 11, 0, 0, false}, {false, 0, 11, std::nullopt, true},
    };
    for (const Case& c : cases) {
        bool wrapped = false;
        const auto on = c.forward ? wrapping.NextWrapping(text, c.from, &wrapped)
                                  : wrapping.PreviousWrapping(text, c.from, &wrapped);
        const auto off = c.forward ? stopping.NextWrapping(text, c.from)
                                   : stopping.PreviousWrapping(text, c.from);
        // Must stop the test on a difference, since the comparison below reads the expected start
        // whenever a match was found.
        ASSERT_EQ(on.has_value(), c.wrapped.has_value()) << c.forward << " " << c.from;
        if (on) {
            EXPECT_EQ(on->start, *c.wrapped) << c.forward << " " << c.from;
        }
        EXPECT_EQ(wrapped, c.wraps) << c.forward << " " << c.from;
        EXPECT_EQ(off.has_value(), c.stopped.has_value()) << c.forward << " " << c.from;
        // Both sides are tested because the check above lets the test go on after a difference.
        if (off && c.stopped) {
            EXPECT_EQ(off->start, *c.stopped);
        }
    }
}

TEST(TextQuery, BackwardSearchFindsTheMatchAForwardWalkWouldFindLast) {
    // Long pages with matches far apart, close together and across the
    // stretches the backward search looks at one after another.
    std::mt19937 random(7);
    std::string text(600 * 1024, 'x');
    for (int i = 0; i < 40; ++i) {
        // The remainder is at most size - 5, so the four bytes fit and the length of the text
        // stays the same. Words may land on one another.
        text.replace(random() % (text.size() - 4), 4, "Word");
    }
    // Gives the first pattern a match at the very start, the last place a backward search can
    // reach.
    text.replace(0, 4, "word");
    // The whole page consists of letters, so the second pattern runs from its w to the last d of
    // the text, giving matches of very different lengths. The third drops the x from the match and
    // only looks ahead, so its matches are empty and start one byte after the x that was needed.
    for (const char* pattern : {"word", "w[a-z]+d", "x\\K(?=Wo)"}) {
        const TextQuery query = Query(pattern, Opts(false, false, true));
        // Steps one byte on from each start, where AllNext skips the whole match, because Previous
        // must also find a match that begins inside an earlier one.
        const std::vector<TextMatch> all = [&] {
            std::vector<TextMatch> found;
            for (Pos at = 0; auto match = query.Next(text, at);) {
                found.push_back(*match);
                at = match->start + 1;
            }
            return found;
        }();
        ASSERT_FALSE(all.empty()) << pattern;
        for (std::size_t probe = 0; probe < 60; ++probe) {
            // Any limit from 0 to the end of the text, both included.
            const Pos before = static_cast<Pos>(random() % (text.size() + 1));
            std::optional<TextMatch> expected;
            // The list is in rising order, so the last one kept is the nearest before the limit.
            // Only its start counts; its end may lie beyond. If none starts earlier, nothing is
            // expected.
            for (const TextMatch& m : all) {
                if (m.start < before) {
                    expected = m;
                }
            }
            EXPECT_EQ(query.Previous(text, before), expected) << pattern << " before " << before;
        }
    }
}

// A plain pattern of ASCII characters is found without the regular
// expression engine: what it finds, from every place and before every limit,
// is what the engine finds for the same pattern quoted as an expression.
TEST(TextQuery, APlainPatternFindsWhatTheEngineFinds) {
    // The signs around the letters a are there because "@" and "`", like "[" and "{", differ only
    // in the bit that separates capitals from small letters. The bytes before "elvin" and "un" are
    // the Kelvin sign and the long s, which Unicode folds to k and s, so letters beyond ASCII can
    // matter to an ASCII pattern. Some other bytes are not valid UTF-8.
    std::string text =
        "River RIVER rIvEr riv river. @river `river [river {river "
        "\xE2\x84\xAA"
        "elvin Kelvin kelvin \xC5\xBFun Sun sun \xFF\xFEriver\xC3 "
        "r\xC3\xA9"
        "ver aaaaa a@a a`a a[a a{a \r\nriver\r\n";
    // Matches on either side of every 16-byte block.
    for (int i = 0; i < 40; ++i) {
        // Gaps of 0 to 16 dots shift each word against the blocks, and a gap of 0 makes two words
        // touch.
        text += std::string(std::size_t(i % 17), '.') + (i % 2 ? "RiVeR" : "river");
    }
    // The loop ends on the mixed-case form, so this gives a match at the very end when case
    // matters too.
    text += "river";
    const char* patterns[] = {"river", "RIVER",    "r",         "iv",       "aa",
                              "a@a",   "a[a",      "@",         "[",        "kelvin",
                              "Sun",   "river. @", "\r\nriver", "river\r\n"};
    for (const char* pattern : patterns) {
        for (const bool matchCase : {false, true}) {
            const TextQuery plain = Query(pattern, Opts(matchCase, false, false));
            // The quoting makes every character literal, while the regex flag sends the pattern
            // through the engine.
            const TextQuery engine =
                Query("\\Q" + std::string(pattern) + "\\E", Opts(matchCase, false, true));
            const std::string where = std::string(pattern) + (matchCase ? " matching case" : "");
            for (Pos from = 0; from <= Pos(text.size()); ++from) {
                ASSERT_EQ(plain.Next(text, from), engine.Next(text, from)) << where << " " << from;
                ASSERT_EQ(plain.At(text, from), engine.At(text, from)) << where << " " << from;
            }
            for (Pos before = 0; before <= Pos(text.size()) + 1; before += 7) {
                ASSERT_EQ(plain.Previous(text, before), engine.Previous(text, before))
                    << where << " before " << before;
            }
            // Whole words are compared over one walk through the text, not from every place.
            const TextQuery whole = Query(pattern, Opts(matchCase, true, false));
            EXPECT_EQ(AllNext(text, whole),
                      AllNext(text, Query("\\Q" + std::string(pattern) + "\\E",
                                          Opts(matchCase, true, true))))
                << where << " as a whole word";
        }
    }
}

TEST(TextQuery, ReplacesEveryMatchInOnePass) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        FindOptions options;
        const char* expected;
        Pos count;
    };
    // With a regular expression, \1 and \2 insert groups, \0 the whole match, \t a tab and a
    // doubled backslash a single one, while the unknown \x stays as written. A literal search
    // inserts the replacement unchanged. Empty matches count as well: "ab" has three places for
    // x*, before each letter and at the end. The accented letter is never split, so its word of
    // six bytes has six places, not seven.
    const Case cases[] = {
        {"<B>x</b> <b>y</B>", "<b>", "<STRONG>", Opts(false, false, false),
         "<STRONG>x</b> <STRONG>y</B>", 2},
        {"<B>x</b> <b>y</B>", "<b>", "<STRONG>", Opts(true, false, false), "<B>x</b> <STRONG>y</B>",
         1},
        {"cat concat cat", "cat", "dog", Opts(false, true, false), "dog concat dog", 2},
        {"<h1>A</h1>", "<(/?)h1>", "<\\1h2>", Opts(false, false, true), "<h2>A</h2>", 2},
        {"a=1, b=2", "(\\w)=(\\d)", "\\2\\\\\\1\\t\\0\\x", Opts(false, false, true),
         "1\\a\ta=1\\x, 2\\b\tb=2\\x", 2},
        {"a\\1", "a", "\\1", Opts(false, false, false), "\\1\\1", 1},
        {"line\r\nline\r\n", "$", ";", Opts(false, false, true), "line;\r\nline;\r\n;", 3},
        {"ab", "x*", "-", Opts(false, false, true), "-a-b-", 3},
        {"h\xc3\xa9llo", "x*", "-", Opts(false, false, true), "-h-\xc3\xa9-l-l-o-", 6},
        {"nothing", "zzz", "y", Opts(false, false, false), "nothing", 0},
    };
    for (const Case& c : cases) {
        const TextQuery query = Query(c.pattern, c.options);
        const std::string text = c.text;
        const Replacement r = query.ReplaceAll(text, c.replacement);
        EXPECT_EQ(r.count, c.count) << c.text << " / " << c.pattern;
        std::string result = text;
        // A Replacement covers one stretch of the old text, and ReplacedStretch gives what goes in
        // its place. With no match this must leave the text as it was.
        result.replace(std::size_t(r.start), std::size_t(r.length), ReplacedStretch(r, text));
        EXPECT_EQ(result, c.expected) << c.text << " / " << c.pattern;
        // Only the stretch between the first and the last match is handed
        // back.
        if (c.count > 0) {
            EXPECT_EQ(r.start, query.Next(text, 0)->start) << c.text;
        }
    }
    // Matches too close together for their list to be kept between the two
    // passes, and far enough apart for it, with the caret among them: before
    // a match, at its start, inside it, at its end, and at the end of the
    // text.
    for (const std::size_t gap : {0, 40}) {
        std::string text;
        std::string expected;
        for (int i = 0; i < 20000; ++i) {
            text += "Ab" + std::string(gap, '.');
            expected += "xyz" + std::string(gap, '.');
        }
        const Replacement r = Query("ab", Opts(false, false, false)).ReplaceAll(text, "xyz", 9);
        EXPECT_EQ(r.count, 20000) << gap;
        EXPECT_EQ(text.substr(0, std::size_t(r.start)) + ReplacedStretch(r, text) +
                      text.substr(std::size_t(r.start + r.length)),
                  expected)
            << gap;
        // With no gap, 9 lies inside the fifth match, which starts at 8. Four matches before it
        // grew by a byte, so its replacement starts at 12 and ends at 15. With a gap of 40, only
        // the first match lies before 9, which becomes 10.
        EXPECT_EQ(r.caret, gap == 0 ? 15 : 10) << gap;
        // The distance from one match to the next, so the caret divided by it gives the index of
        // its match and the remainder the place within that period.
        const Pos period = 2 + Pos(gap);
        for (const Pos caret : {Pos{0}, Pos{1}, Pos{2}, period, period + 1, period + 2,
                                Pos(text.size()) - 1, Pos(text.size())}) {
            const Pos match = caret / period;
            // Each match before the caret grew by a byte; one the caret
            // stood inside leaves it after its replacement.
            const Pos expected = caret % period == 0   ? caret + match
                                 : caret % period == 1 ? match * period + match + 3
                                                       : caret + match + 1;
            EXPECT_EQ(Query("ab", Opts(false, false, false)).ReplaceAll(text, "xyz", caret).caret,
                      expected)
                << gap << " caret " << caret;
        }
    }
}

TEST(TextLines, CountsAndFindsLinesAsTheEditorDoes) {
    struct Case {
        const char* text;
        Pos lines;
        std::vector<Pos> starts;  // of lines 1, 2, ...
    };
    // A CR LF pair is one break, a lone CR or LF is one each: "\r\r\n\n" has three breaks and so
    // four lines, starting at 0, 1, 3 and 4. A break at the end opens one more, empty line, and an
    // empty text still has one.
    const Case cases[] = {
        {"", 1, {0}},
        {"one", 1, {0}},
        {"a\r\nb\r\n", 3, {0, 3, 6}},
        {"a\nb\rc\r\nd", 4, {0, 2, 4, 7}},
        {"\r\r\n\n", 4, {0, 1, 3, 4}},
        {"x\r", 2, {0, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineCount(c.text), c.lines) << c.text;
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            // Lines are numbered from 1, the vector from 0.
            EXPECT_EQ(LineStart(c.text, Pos(i) + 1), c.starts[i]) << c.text << " line " << i + 1;
        }
        EXPECT_EQ(LineStart(c.text, c.lines + 1), std::nullopt) << c.text;
        EXPECT_EQ(LineStart(c.text, 0), std::nullopt) << c.text;
    }
}

}  // namespace
}  // namespace quillfen
