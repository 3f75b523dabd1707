/*
 * Checks the line that signs a page with its title, author, mail link and revision date, and how
 * it gets into the page. ComposeAddressLine builds the text from the settings, and a table of
 * cases pins down its separators. UpdateAddressLine puts that text into the ADDRESS element of a
 * buffer, creating the element before the end of the body when there is none.
 */
#include "maintenance/address_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text_buffer.h"

namespace quillfen::testing {
namespace {

// The date is passed in as finished text, so the expected lines do not depend on the day of the
// run.
const std::string kDate = "Friday, December 20, 1996";

// Options as the user set them: which pieces go into the line.
Settings With(int title, int author, int email, int date, std::string authorName = "Pat Lee",
              std::string mail = "webmaster") {
    // UpAddrChk keeps its default here. The tests that expect a rewritten line rely on that
    // default being 1.
    Settings settings;
    settings.Author = std::move(authorName);
    settings.Email = std::move(mail);
    settings.TitleChk = title;
    settings.AuthorChk = author;
    settings.EmailChk = email;
    settings.RDateChk = date;
    return settings;
}

struct LineCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores
    // and wants each name once.
    const char* name;
    Settings settings;
    std::string title;
    std::string expected;
};

// The case as the test's name shows it.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposeAddressLineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(ComposeAddressLineTable, ComposesTheLine) {
    EXPECT_EQ(ComposeAddressLine(GetParam().settings, GetParam().title, kDate),
              GetParam().expected);
}

// Title, author and mail each bring a " / " after them, and one separator at the end is cut off.
// An empty author after "Home Page" thus gives "Home Page /  / ", which is cut to "Home Page / ".
// A title of exactly one space is left out, while an empty one or one of two spaces still brings
// its separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeAddressLineTable,
    ::testing::Values(
        LineCase{"AllFourPieces", With(1, 1, 1, 1), "Home Page",
                 "Home Page / Pat Lee / <A HREF=\"mailto:webmaster\"> webmaster </A> / "
                 "Revised Friday, December 20, 1996"},
        LineCase{"WithoutDateTheLastSeparatorGoes", With(1, 1, 1, 0), "Home Page",
                 "Home Page / Pat Lee / <A HREF=\"mailto:webmaster\"> webmaster </A>"},
        LineCase{"BlankPageTitleOnly", With(1, 0, 0, 0), " ", ""},
        LineCase{"EmptyTitleKeepsItsSeparator", With(1, 1, 0, 0), "", " / Pat Lee"},
        LineCase{"EmptyAuthorLosesOnlyOneSeparator", With(1, 1, 0, 0, ""), "Home Page",
                 "Home Page / "},
        LineCase{"TwoSpaceTitleIsNotSkipped", With(1, 0, 0, 1), "  ",
                 "   / Revised Friday, December 20, 1996"},
        LineCase{"QuoteInMailIsNotEscaped", With(0, 0, 1, 0, "", "a\"b"), "x",
                 "<A HREF=\"mailto:a\"b\"> a\"b </A>"},
        LineCase{"DateOnly", With(0, 0, 0, 1), "Home Page", "Revised Friday, December 20, 1996"},
        LineCase{"NothingChecked", With(0, 0, 0, 0), "Home Page", ""},
        LineCase{"OnlyOneCountsAsChecked", With(2, -1, 2, 1), "Home Page",
                 "Revised Friday, December 20, 1996"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateAddressLine, WritesTheLineIntoTheAddressElement) {
    TextBuffer buffer;
    buffer.SetText("<BODY>\r\n<ADDRESS>old</ADDRESS>\r\n</BODY>");
    UpdateAddressLine(buffer, With(1, 1, 0, 1), "Home Page", kDate);
    EXPECT_EQ(buffer.Text(),
              "<BODY>\r\n<ADDRESS>Home Page / Pat Lee / Revised Friday, December 20, "
              "1996</ADDRESS>\r\n</BODY>");
}

TEST(UpdateAddressLine, DoesNothingUnlessTheOptionHoldsOne) {
    // The value 2 shows that the option is compared with 1 and not merely taken as nonzero.
    for (int gate : {0, 2}) {
        TextBuffer buffer;
        buffer.SetText("<ADDRESS>old</ADDRESS></BODY>");
        Settings settings = With(1, 1, 1, 1);
        settings.UpAddrChk = gate;
        UpdateAddressLine(buffer, settings, "Home Page", kDate);
        EXPECT_EQ(buffer.Text(), "<ADDRESS>old</ADDRESS></BODY>") << "gate " << gate;
    }
}

TEST(UpdateAddressLine, BlankPageWithOnlyTitleLeavesTheTagsTouching) {
    TextBuffer buffer;
    buffer.SetText("<TITLE> </TITLE>\r\n<ADDRESS> </ADDRESS>\r\n</BODY>");
    // The composed line is empty, and the element is still rewritten: its single space goes and
    // the tags stay.
    UpdateAddressLine(buffer, With(1, 0, 0, 0), " ", kDate);
    EXPECT_EQ(buffer.Text(), "<TITLE> </TITLE>\r\n<ADDRESS></ADDRESS>\r\n</BODY>");
}

TEST(UpdateAddressLine, MissingElementIsCreatedOnceThenRewritten) {
    TextBuffer buffer;
    buffer.SetText("<BODY>\r\n<P>x</BODY>\r\n</HTML>");
    UpdateAddressLine(buffer, With(0, 0, 0, 1), "", kDate);
    // The second call finds the element made by the first and replaces only its content, so the
    // page does not collect one line for each save.
    UpdateAddressLine(buffer, With(0, 0, 0, 1), "", "Saturday, December 21, 1996");
    EXPECT_EQ(buffer.Text(),
              "<BODY>\r\n<P>x<ADDRESS>Revised Saturday, December 21, 1996</ADDRESS>\r\n"
              "</BODY>\r\n</HTML>");
}

TEST(UpdateAddressLine, DocumentWithoutAddressOrBodyEndStaysUnchanged) {
    TextBuffer buffer;
    buffer.SetText("<P>fragment only");
    // Neither an ADDRESS element nor a closing BODY tag gives the line a place, so it is dropped.
    UpdateAddressLine(buffer, With(1, 1, 1, 1), "Home Page", kDate);
    EXPECT_EQ(buffer.Text(), "<P>fragment only");
}

}  // namespace
}  // namespace quillfen::testing
