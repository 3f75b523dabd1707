/*
 * Checks how the text between a pair of tags is read from a TextBuffer and written back. Two
 * tables drive one parameterised test each: the reading test also demands that text, caret and
 * notifications are left alone, the writing test compares the whole text afterwards. A fixture
 * then covers what the writing table leaves out: the caret, the selection and the SelChange calls.
 * Where a test places a caret, it does so after filling the buffer, because positions refer to the
 * text in place.
 */
#include "core/tag_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_buffer.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;

// TITLE holds a single space here, so reading it must give one space, distinct from the empty
// string that a missing element gives.
const std::string kBlankPage =
    "<HTML>\r\n<HEAD>\r\n<TITLE> </TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n\r\n<HR>\r\n"
    "<ADDRESS> </ADDRESS>\r\n</BODY>\r\n</HTML>";

// An empty expected stands both for a missing element and for one without content. The name
// becomes part of the test's name, so it must be unique within the suite and made of letters and
// digits. The text is a std::string because one case holds a zero byte.
struct GetCase {
    const char* name;
    std::string text;
    std::string tag;
    std::string expected;
};

// The case as the test's name shows it.
void PrintTo(const GetCase& c, std::ostream* out) {
    *out << c.name;
}

class GetTagContentTable : public ::testing::TestWithParam<GetCase> {};

// The checks after the read are the same for every case, so a read that finds nothing must leave
// the buffer just as untouched as one that succeeds.
TEST_P(GetTagContentTable, ReadsTheFirstElement) {
    TextBuffer buffer;
    buffer.SetText(GetParam().text);
    ASSERT_TRUE(buffer.SetSelStart(3));
    // Read back instead of assumed to be 3, since the empty document of one case has no position
    // 3.
    const Pos caret = buffer.SelStart();
    int selChanges = 0;
    // Registered after the caret is placed, so the counter sees only what the read itself raises.
    buffer.OnSelChange([&] { ++selChanges; });

    EXPECT_EQ(GetTagContent(buffer, GetParam().tag), GetParam().expected);
    EXPECT_EQ(buffer.Text(), GetParam().text);
    EXPECT_EQ(buffer.SelStart(), caret);
    EXPECT_EQ(selChanges, 0);
}

// A tag counts only when nothing but its name, in any letter case, stands between the brackets,
// and the closing tag is looked for after the opening one. Each CR LF pair becomes one space while
// a lone CR or LF stays: in LoneCrAndLfStay only the third CR and the LF after it form a pair. In
// AnyBytesInContent the s suffix keeps the zero byte, and the literal is split before the b, which
// would otherwise be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetTagContentTable,
    ::testing::Values(
        GetCase{"BlankPageTitleIsOneSpace", kBlankPage, "TITLE", " "},
        GetCase{"MixedCaseTagsAndLineBreak", "<html><head><title>Annual\r\nReport</TITLE></head>",
                "TITLE", "Annual Report"},
        GetCase{"LowerCaseNameFindsCapitals", "<TITLE>Home</TITLE>", "title", "Home"},
        GetCase{"OnlyTheFirstElementCounts", "<TITLE>one</TITLE><TITLE>two</TITLE>", "TITLE",
                "one"},
        GetCase{"AttributeHidesTheTag", "<TITLE lang=en>x</TITLE>", "TITLE", ""},
        GetCase{"SpaceInsideBracketsHidesTheTag", "< TITLE>x</TITLE>", "TITLE", ""},
        GetCase{"EachLineBreakIsOneSpace", "<TITLE>a\r\n\r\nb\r\n</TITLE>", "TITLE", "a  b "},
        GetCase{"LoneCrAndLfStay", "<TITLE>a\nb\rc\r\r\n\n</TITLE>", "TITLE", "a\nb\rc\r \n"},
        GetCase{"SpacesAreKept", "<TITLE>  two  spaces </TITLE>", "TITLE", "  two  spaces "},
        GetCase{"TouchingTagsGiveEmpty", "<TITLE></TITLE>", "TITLE", ""},
        GetCase{"MissingOpeningTag", "Home</TITLE>", "TITLE", ""},
        GetCase{"MissingClosingTag", "<TITLE>Home", "TITLE", ""},
        GetCase{"EmptyDocument", "", "TITLE", ""},
        GetCase{"StrayClosingTagFirstIsSkipped", "</TITLE> x <TITLE>Home</TITLE>", "TITLE", "Home"},
        GetCase{"OnlyAStrayClosingTagBeforeTheOpening", "</TITLE> x <TITLE>Home", "TITLE", ""},
        GetCase{"AnyBytesInContent",
                "<TITLE>a\0\xff\xfe"
                "b</TITLE>"s,
                "TITLE",
                "a\0\xff\xfe"
                "b"s},
        GetCase{"ElementFarIntoALargeDocument",
                std::string(200000, 'x') + "<TITLE>far\r\naway</TITLE>", "TITLE", "far away"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected text is the whole document, so a change outside the element fails too. Where
// nothing may be written it equals the text given.
struct SetCase {
    const char* name;
    std::string text;
    std::string tag;
    std::string content;
    std::string expected;
};

// The case as the test's name shows it.
void PrintTo(const SetCase& c, std::ostream* out) {
    *out << c.name;
}

class SetTagContentTable : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetTagContentTable, RewritesTheFirstElement) {
    TextBuffer buffer;
    buffer.SetText(GetParam().text);
    SetTagContent(buffer, GetParam().tag, GetParam().content);
    EXPECT_EQ(buffer.Text(), GetParam().expected);
}

// Only ADDRESS is repaired, and the added tags are in capitals whatever the case of the name
// passed. A lone closing tag gets its opening tag right before it; a lone opening tag gets the
// content, a closing tag and a space right after it. Either way the old text ends up outside the
// element. The added space is why two spaces stand before "end" in the stray ADDRESS case. With
// neither tag, a new line goes in before the first closing BODY tag, and without that one the text
// stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetTagContentTable,
    ::testing::Values(
        SetCase{"BlankPageTitle", kBlankPage, "TITLE", "Home Page",
                "<HTML>\r\n<HEAD>\r\n<TITLE>Home Page</TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n\r\n"
                "<HR>\r\n<ADDRESS> </ADDRESS>\r\n</BODY>\r\n</HTML>"},
        SetCase{"TouchingTags", "a<TITLE></TITLE>b", "TITLE", "x", "a<TITLE>x</TITLE>b"},
        SetCase{"EmptyContentLeavesTagsTouching", "<TITLE>old</TITLE>", "TITLE", "",
                "<TITLE></TITLE>"},
        SetCase{"TagsKeepTheirLetterCase", "<title>old</Title>", "TITLE", "new",
                "<title>new</Title>"},
        SetCase{"OnlyTheFirstElement", "<TITLE>1</TITLE><TITLE>2</TITLE>", "TITLE", "x",
                "<TITLE>x</TITLE><TITLE>2</TITLE>"},
        SetCase{"ContentIsWrittenUnchanged", "<TITLE>old</TITLE>", "TITLE", "a\r\nb\"<c>",
                "<TITLE>a\r\nb\"<c></TITLE>"},
        SetCase{"TitleWithoutOpeningTagUnchanged", "x</TITLE>", "TITLE", "new", "x</TITLE>"},
        SetCase{"TitleWithoutClosingTagUnchanged", "<TITLE>x", "TITLE", "new", "<TITLE>x"},
        SetCase{"TitleWithAttributeUnchanged", "<TITLE id=t>x</TITLE>", "TITLE", "new",
                "<TITLE id=t>x</TITLE>"},
        SetCase{"AddressCreatedBeforeBody", "<BODY>\r\n</BODY>\r\n</HTML>", "ADDRESS", "Pat",
                "<BODY>\r\n<ADDRESS>Pat</ADDRESS>\r\n</BODY>\r\n</HTML>"},
        SetCase{"AddressCreatedBeforeSmallLetterBody", "<body>\r\n</body>", "ADDRESS", "Pat",
                "<body>\r\n<ADDRESS>Pat</ADDRESS>\r\n</body>"},
        SetCase{"AddressCreatedBeforeFirstBodyEnd", "</body>x</body>", "ADDRESS", "Pat",
                "<ADDRESS>Pat</ADDRESS>\r\n</body>x</body>"},
        SetCase{"AddressWithoutBodyUnchanged", "<HTML>no body end</HTML>", "ADDRESS", "Pat",
                "<HTML>no body end</HTML>"},
        SetCase{"AddressOpeningTagAdded", "old line</ADDRESS>", "ADDRESS", "Pat",
                "old line<ADDRESS>Pat</ADDRESS>"},
        SetCase{"AddressClosingTagAdded", "<ADDRESS>old line", "ADDRESS", "Pat",
                "<ADDRESS>Pat</ADDRESS> old line"},
        SetCase{"AddressOpeningTagIsTheLastText", "x<address>", "ADDRESS", "Pat",
                "x<address>Pat</ADDRESS> "},
        SetCase{"SmallLetterNameRepairsToo", "old line</address>", "address", "Pat",
                "old line<ADDRESS>Pat</address>"},
        SetCase{"StrayClosingTagIsNotDuplicated", "</TITLE> mid <TITLE>old</TITLE> end", "TITLE",
                "new", "</TITLE> mid <TITLE>new</TITLE> end"},
        SetCase{"StrayClosingTagOnlyBeforeOpening", "</TITLE> mid <TITLE>old", "TITLE", "new",
                "</TITLE> mid <TITLE>old"},
        SetCase{"StrayAddressClosingTagGetsAPartnerAfterTheOpening", "</ADDRESS> mid <ADDRESS> end",
                "ADDRESS", "Pat", "</ADDRESS> mid <ADDRESS>Pat</ADDRESS>  end"},
        SetCase{"ElementFarIntoALargeDocument", std::string(70000, 'x') + "<TITLE>a</TITLE>",
                "TITLE", "b", std::string(70000, 'x') + "<TITLE>b</TITLE>"}),
    [](const auto& info) { return std::string(info.param.name); });

class SetTagContentCaret : public ::testing::Test {
  protected:
    // The listener goes in last, so carets holds nothing from the setup. A failed assertion in
    // here ends only this function, not the test that called it.
    void Given(const std::string& text, Pos caret) {
        buffer.SetText(text);
        ASSERT_TRUE(buffer.SetSelStart(caret));
        buffer.OnSelChange([this] { carets.push_back(buffer.SelStart()); });
    }
    TextBuffer buffer;
    std::vector<Pos> carets;  // the caret at each SelChange
};

// The caret and the selection stay on the text they were on; those after
// the rewritten (or repaired) part move with it.
TEST_F(SetTagContentCaret, WritingKeepsTheSelectionInPlace) {
    // Only the new start is listed, as the length is covered by comparing the selected text before
    // and after.
    struct Case {
        const char* tag;
        std::string text;
        Pos selStart;
        Pos selLength;
        std::string content;
        std::string expected;
        Pos newSelStart;
    };
    // The x after the title stands at 7 + 3 + 8 = 18 and moves to 20 when the content grows from
    // three bytes to five. The created address line has 9 + 3 + 10 + 2 = 24 bytes, so a selection
    // starting right at the insertion point, 8, moves to 32. In the repair of a lone opening tag,
    // 14 bytes go in before the old text, taking 10 to 24.
    const Case cases[] = {
        {"TITLE", "<TITLE>old</TITLE>x", 5, 0, "newer", "<TITLE>newer</TITLE>x", 5},
        {"TITLE", "<TITLE>old</TITLE>x", 18, 1, "newer", "<TITLE>newer</TITLE>x", 20},
        {"ADDRESS", "<BODY>\r\n</BODY>", 2, 3, "Pat", "<BODY>\r\n<ADDRESS>Pat</ADDRESS>\r\n</BODY>",
         2},
        {"ADDRESS", "<BODY>\r\n</BODY>", 8, 7, "Pat", "<BODY>\r\n<ADDRESS>Pat</ADDRESS>\r\n</BODY>",
         32},
        {"ADDRESS", "old</ADDRESS>x", 13, 1, "Pat", "old<ADDRESS>Pat</ADDRESS>x", 25},
        {"ADDRESS", "<ADDRESS>old", 10, 2, "Pat", "<ADDRESS>Pat</ADDRESS> old", 24},
        // The content the element holds already: written all the same.
        {"TITLE", "<TITLE>old</TITLE>x", 18, 1, "old", "<TITLE>old</TITLE>x", 18},
        {"ADDRESS", "<ADDRESS></ADDRESS>", 3, 0, "", "<ADDRESS></ADDRESS>", 3},
    };
    buffer.OnSelChange([this] { carets.push_back(buffer.SelStart()); });
    for (const Case& c : cases) {
        buffer.SetText(c.text);
        ASSERT_TRUE(buffer.SetSelStart(c.selStart));
        ASSERT_TRUE(buffer.SetSelLength(c.selLength));
        // Drops what setting the text and the selection raised, so the check at the end sees the
        // write alone.
        carets.clear();
        const std::string selected = buffer.SelText();
        SetTagContent(buffer, c.tag, c.content);
        EXPECT_EQ(buffer.Text(), c.expected) << c.text;
        EXPECT_EQ(buffer.SelStart(), c.newSelStart) << c.text;
        EXPECT_EQ(buffer.SelText(), selected) << c.text;
        // The text counts as assigned: the document is marked changed.
        EXPECT_FALSE(carets.empty()) << c.text;
    }
}

// With the caret at the very start only adding a missing element notifies,
// as the caret moving to the place of the element and back always did.
TEST_F(SetTagContentCaret, CaretAtTheStartStaysThere) {
    // With the caret at 0 a plain rewrite raises nothing, unlike in the table above, where each
    // caret stands further on and each write notifies.
    Given("<TITLE>old</TITLE>", 0);
    SetTagContent(buffer, "TITLE", "new");
    EXPECT_EQ(buffer.Text(), "<TITLE>new</TITLE>");
    EXPECT_TRUE(carets.empty());
    EXPECT_EQ(buffer.SelStart(), 0);

    carets.clear();
    buffer.SetText("<BODY>\r\n</BODY>");
    SetTagContent(buffer, "ADDRESS", "Pat");
    EXPECT_EQ(buffer.Text(), "<BODY>\r\n<ADDRESS>Pat</ADDRESS>\r\n</BODY>");
    EXPECT_FALSE(carets.empty());
    EXPECT_EQ(buffer.SelStart(), 0);
    EXPECT_EQ(buffer.SelLength(), 0);
}

TEST_F(SetTagContentCaret, MissingElementLeavesTheCaretAndRaisesNothing) {
    // The tag at the end lacks its bracket and so does not count, and there is no closing BODY tag
    // to put a new ADDRESS before. A missing TITLE is not created in any case.
    Given("no tags here </ADDRESS", 4);
    SetTagContent(buffer, "ADDRESS", "Pat");
    SetTagContent(buffer, "TITLE", "Home");
    EXPECT_TRUE(carets.empty());
    EXPECT_EQ(buffer.SelStart(), 4);
    EXPECT_EQ(buffer.Text(), "no tags here </ADDRESS");
}

// The selection ends at 2, exactly where the missing opening tag goes in. An insertion made by
// assigning the selected text would swallow "ab".
TEST_F(SetTagContentCaret, ARepairNeverReplacesTheSelection) {
    Given("ab</ADDRESS>", 0);
    ASSERT_TRUE(buffer.SetSelLength(2));
    SetTagContent(buffer, "ADDRESS", "Pat");
    EXPECT_EQ(buffer.Text(), "ab<ADDRESS>Pat</ADDRESS>");
    EXPECT_EQ(buffer.SelText(), "ab");
}

}  // namespace
}  // namespace quillfen::testing
