/*
 * Checks how often each kind of element occurs in a page, as CountElements reports it in one
 * array. Single examples fix what counts as an occurrence, and further tests cover an empty page,
 * the order of the array and bytes that are not text. The examples show a plain search for opening
 * tags that ignores case and does not parse the page: a tag inside a comment or an attribute value
 * counts too.
 */
#include "maintenance/element_counts.h"

#include <gtest/gtest.h>

#include <string>

namespace quillfen {
namespace {

// Index of each count, named as the Document Settings window labels it.
enum Count : std::size_t {
    // The names are indexes into ElementCounts, from 0 here to 14 for kLinks, so their order must
    // match that of the array.
    kH1,
    kH2,
    kH3,
    kH4,
    kH5,
    kH6,
    // Takes in PRE as well, since "<P" is enough for a match.
    kParagraphs,
    kOrdered,
    kUnordered,
    kDefinition,
    kTables,
    kForms,
    kRules,
    kImages,
    kLinks,
};

struct CountCase {
    const char* name;
    std::string text;
    Count count;
    std::int64_t expected;
};

// The case as the test's name shows it.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class CountElementsTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountElementsTest, CountsEveryOccurrence) {
    const CountCase& c = GetParam();
    EXPECT_EQ(CountElements(c.text)[c.count], c.expected) << c.text;
}

// What may follow the name differs by element. Paragraphs, tables and images count with or without
// attributes; headings, rules and forms count only when the bracket closes right after the name. A
// link needs a space after the A, so a line break there loses it.
INSTANTIATE_TEST_SUITE_P(
    Examples, CountElementsTest,
    ::testing::Values(
        CountCase{"ParagraphsWithAndWithoutAttributes", "<P>a<P>b<P ALIGN=CENTER>c", kParagraphs,
                  3},
        CountCase{"PreformattedCountsAsParagraph", "<P>a<PRE>b</PRE>", kParagraphs, 2},
        CountCase{"ClosingTagsNeverCount", "<P>a</P></H1></A >", kParagraphs, 1},
        CountCase{"RuleWithAttributeNotCounted", "<HR><HR SIZE=3><hr>", kRules, 2},
        CountCase{"FormWithAttributeNotCounted", "<FORM ACTION=x><FORM>", kForms, 1},
        CountCase{"TableWithBorderCounted", "<TABLE BORDER=1><TABLE>", kTables, 2},
        CountCase{"SmallLetterHeading", "<h1>Title</h1>", kH1, 1},
        CountCase{"MixedCaseHeading", "<h3><H3>", kH3, 2},
        CountCase{"HeadingWithAttributeNotCounted", "<H2 ALIGN=CENTER>", kH2, 0},
        CountCase{"AnchorWithSpace", "<A HREF=x><a NAME=y>", kLinks, 2},
        CountCase{"AnchorFollowedByLineBreakNotCounted", "<A\r\nHREF=x>", kLinks, 0},
        CountCase{"ImagesWithAttributes", "<IMG SRC=a><img>", kImages, 2},
        CountCase{"InsideCommentAndAttribute", "<!-- <UL> --><A HREF=\"<UL>\">", kUnordered, 2},
        CountCase{"ListsOfEachKind", "<OL><UL><DL><ol>", kOrdered, 2},
        CountCase{"TagAtVeryEnd", "text<DL>", kDefinition, 1},
        CountCase{"CutOffTagAtEnd", "text<DL", kDefinition, 0},
        CountCase{"HeadingsAboveSixAreNotCounted", "<H7><H0>", kH6, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountElements, EmptyDocumentIsAllZeros) {
    ElementCounts zeros{};
    EXPECT_EQ(CountElements(""), zeros);
}

TEST(CountElements, CountsComeInLabelOrder) {
    const char* const inOrder[] = {"<h1>",    "<h2>",   "<h3>", "<h4>",  "<h5>",
                                   "<h6>",    "<p>",    "<ol>", "<ul>",  "<dl>",
                                   "<table>", "<form>", "<hr>", "<img>", "<a >"};
    std::string page;
    for (std::size_t i = 0; i < std::size(inOrder); ++i) {
        // The tag at index i is written i + 1 times, from one <h1> to fifteen <a >. No two counts
        // are equal, so a swapped pair in the array would show.
        for (std::size_t n = 0; n <= i; ++n) {
            page += std::string(inOrder[i]) + "x";
        }
    }
    const ElementCounts counts = CountElements(page);
    for (std::size_t i = 0; i < std::size(inOrder); ++i) {
        EXPECT_EQ(counts[i], static_cast<std::int64_t>(i) + 1) << inOrder[i];
    }
}

TEST(CountElements, BytesThatAreNotTextDoNotStopTheCount) {
    // The length 7 is given because the literal holds a NUL, where a plain conversion would stop.
    // The <p without a closing bracket is the second paragraph, and the table counts although byte
    // 80 follows its name.
    const std::string text = std::string("<P>\0\xff<p", 7) + "<TABLE\x80";
    const ElementCounts counts = CountElements(text);
    EXPECT_EQ(counts[kParagraphs], 2);
    EXPECT_EQ(counts[kTables], 1);
}

}  // namespace
}  // namespace quillfen
