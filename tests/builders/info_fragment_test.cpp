/*
 * Checks the exact text that HeadingFragment and ParagraphFragment build from one InfoValues, down
 * to the padding spaces and the closing CRLF. A table of cases feeds one parameterised body, which
 * picks the builder by kind and compares whole strings. A separate test pins the lengths of five
 * results, so a lost or doubled space also shows as a wrong number.
 */
#include "builders/info_fragment.h"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

struct InfoCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique there and hold only letters, digits and underscores.
    const char* name;
    InfoKind kind;
    InfoValues values;
    std::string fragment;
};

// The case as the test's name shows it.
void PrintTo(const InfoCase& c, std::ostream* out) {
    *out << c.name;
}

class InfoFragment : public ::testing::TestWithParam<InfoCase> {};

TEST_P(InfoFragment, ComposesTheElement) {
    const InfoCase& c = GetParam();
    const std::string fragment =
        c.kind == InfoKind::Heading ? HeadingFragment(c.values) : ParagraphFragment(c.values);
    EXPECT_EQ(fragment, c.fragment);
}

// Centring nests differently by kind: a heading gets an inner P with ALIGN=CENTER, while a
// paragraph puts ALIGN on its own P. When centred, the style's end tag touches the closing P;
// otherwise a space separates it from the outer end tag. Empty text still leaves both padding
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, InfoFragment,
    ::testing::Values(InfoCase{"PlainHeading",
                               InfoKind::Heading,
                               {"Welcome", InfoStyle::None, false, 2},
                               "<H2> Welcome </H2>\r\n"},
                      InfoCase{"BoldCentredHeading",
                               InfoKind::Heading,
                               {"Welcome", InfoStyle::Bold, true, 2},
                               "<H2> <P ALIGN=CENTER> <B> Welcome </B></P> </H2>\r\n"},
                      InfoCase{"EmptyHeading",
                               InfoKind::Heading,
                               {"", InfoStyle::None, false, 1},
                               "<H1>  </H1>\r\n"},
                      InfoCase{"ItalicHeadingSix",
                               InfoKind::Heading,
                               {"T", InfoStyle::Italics, false, 6},
                               "<H6> <I> T </I> </H6>\r\n"},
                      InfoCase{"FixedCentredHeading",
                               InfoKind::Heading,
                               {"T", InfoStyle::Fixed, true, 3},
                               "<H3> <P ALIGN=CENTER> <TT> T </TT></P> </H3>\r\n"},
                      InfoCase{"PlainParagraph",
                               InfoKind::Paragraph,
                               {"Hello world", InfoStyle::None, false, 1},
                               "<P> Hello world </P>\r\n"},
                      InfoCase{"ItalicCentredParagraph",
                               InfoKind::Paragraph,
                               {"Hello world", InfoStyle::Italics, true, 1},
                               "<P ALIGN=CENTER> <I> Hello world </I></P>\r\n"},
                      InfoCase{"LinesAndMarkupKeptAsTyped",
                               InfoKind::Paragraph,
                               {" a <&>\r\n b ", InfoStyle::Fixed, false, 4},
                               "<P> <TT>  a <&>\r\n b  </TT> </P>\r\n"},
                      InfoCase{"ParagraphIgnoresTheSize",
                               InfoKind::Paragraph,
                               {"x", InfoStyle::Bold, false, 5},
                               "<P> <B> x </B> </P>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InfoFragment, WorkedExampleLengths) {
    // 4 for the opening tag, 1 space, 7 letters, 1 space, 5 for the closing tag and 2 for CRLF
    // make 20.
    EXPECT_EQ(HeadingFragment({"Welcome", InfoStyle::None, false, 2}).size(), 20u);
    EXPECT_EQ(HeadingFragment({"Welcome", InfoStyle::Bold, true, 2}).size(), 50u);
    EXPECT_EQ(HeadingFragment({"", InfoStyle::None, false, 1}).size(), 13u);
    EXPECT_EQ(ParagraphFragment({"Hello world", InfoStyle::None, false, 1}).size(), 22u);
    EXPECT_EQ(ParagraphFragment({"Hello world", InfoStyle::Italics, true, 1}).size(), 43u);
}

}  // namespace
}  // namespace quillfen
