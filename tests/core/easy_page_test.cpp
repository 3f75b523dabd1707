#include "core/easy_page.h"

#include <gtest/gtest.h>

#include <string>

namespace quillfen {
namespace {

struct ConversionCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A std::string rather than a char pointer, so that a case can hold a zero byte; such a case
    // must pass its length, as in 3 + 3 + 4 = 10 for the last body.
    std::string text;
    std::string body;
};

// The case as the test's name shows it.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

class ParagraphConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ParagraphConversion, GivesTheBody) {
    EXPECT_EQ(ConvertParagraphs(GetParam().text), GetParam().body);
}

// The results follow from making each CR LF a paragraph boundary and then dropping empty pairs: a,
// two breaks and b give three paragraphs, and the empty middle one goes while both breaks stay.
// Text that is empty or starts with a line break is the exception and keeps its single paragraph.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParagraphConversion,
    ::testing::Values(
        ConversionCase{"OneLine", "one", "<P>one</P>"},
        ConversionCase{"EveryLineAParagraph", "a\r\nb\r\nc", "<P>a</P>\r\n<P>b</P>\r\n<P>c</P>"},
        ConversionCase{"EmptyLineDropsItsParagraph", "a\r\n\r\nb", "<P>a</P>\r\n\r\n<P>b</P>"},
        ConversionCase{"TwoEmptyLines", "a\r\n\r\n\r\nb", "<P>a</P>\r\n\r\n\r\n<P>b</P>"},
        ConversionCase{"LineBreakAtTheEnd", "a\r\n", "<P>a</P>\r\n"},
        ConversionCase{"LeadingLineBreakStopsAllSplitting", "\r\na\r\nb", "<P>\r\na\r\nb</P>"},
        ConversionCase{"OnlyALineBreak", "\r\n", "<P>\r\n</P>"},
        ConversionCase{"EmptyTextKeepsItsParagraph", "", "<P></P>"},
        ConversionCase{"TypedEmptyParagraphsGoInAnyCase", "a<p></P>b<P></p>", "<P>ab</P>"},
        // Removing one pair joins "<" and "P></P>" into another, which goes too.
        ConversionCase{"RemovalThatJoinsAPairRemovesItToo", "x<<P></P>P></P>y", "<P>xy</P>"},
        // A lone LF or CR is text, not a paragraph break.
        ConversionCase{"BareLineFeedAndCarriageReturnStay", "a\nb\rc", "<P>a\nb\rc</P>"},
        ConversionCase{"CarriageReturnBeforeALineBreak", "a\r\r\nb", "<P>a\r</P>\r\n<P>b</P>"},
        // A typed "</P>" at the start meets the opening tag; the empty lines
        // after it still lose their paragraphs.
        ConversionCase{"ClosingTagTypedFirst", "</p>a\r\n\r\nb", "<P></p>a</P>\r\n\r\n<P>b</P>"},
        ConversionCase{"AnyBytesPassThrough", std::string("\0\xff\xc3", 3),
                       std::string("<P>\0\xff\xc3</P>", 10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EasyPage, BuildsTheWholePage) {
    EXPECT_EQ(EasyPage("Hi", "one\r\ntwo"),
              "<HTML>\r\n<HEAD>\r\n<TITLE>Hi</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<H1>Hi</H1>\r\n"
              "<HR>\r\n\r\n<P>one</P>\r\n<P>two</P>\r\n\r\n<ADDRESS> </ADDRESS>\r\n</BODY>\r\n"
              "</HTML>");
}

TEST(EasyPage, EmptyTitleAndTextGiveTheBareSkeleton) {
    const std::string page = EasyPage("", "");
    // The tags, blanks and line breaks alone, including the 7 bytes of the empty paragraph that
    // stays.
    EXPECT_EQ(page.size(), 118u);
    EXPECT_NE(page.find("<TITLE></TITLE>\r\n"), std::string::npos);
    EXPECT_NE(page.find("\r\n\r\n<P></P>\r\n\r\n<ADDRESS> </ADDRESS>"), std::string::npos);
}

TEST(EasyPage, TitleGoesInAsTyped) {
    const std::string page = EasyPage("  A & <b>", "x");
    // The title appears twice, in the head and as the heading, with leading blanks and markup
    // characters untouched in both.
    EXPECT_NE(page.find("<TITLE>  A & <b></TITLE>"), std::string::npos);
    EXPECT_NE(page.find("<H1>  A & <b></H1>"), std::string::npos);
}

TEST(EasyPage, AMegabyteOfLinesConvertsWhole) {
    // 110,000 lines with an empty line after every tenth. How long it takes
    // is measured in bench/ (BM_ConvertParagraphs).
    std::string text;
    std::string expected = "<P>";
    for (int line = 0; line < 110000; ++line) {
        text += "a line!\r\n";
        expected += "a line!</P>\r\n";
        if (line % 10 == 9) {
            text += "\r\n";
            expected += "\r\n";
        }
        // Added after the optional empty line, so that line stands between two paragraphs without
        // one of its own.
        expected += "<P>";
    }
    text += "end";
    expected += "end</P>";
    // Guards the size the test is named for: 110,000 lines of 9 bytes are 990,000, and only the
    // 11,000 empty lines of 2 bytes bring the text to 1,012,003.
    ASSERT_GE(text.size(), 1000000u);

    EXPECT_EQ(ConvertParagraphs(text), expected);
}

}  // namespace
}  // namespace quillfen
