/*
 * Checks how the BGCOLOR value of a page's first body tag is read, rewritten and removed.
 * BodyBackgroundRewrite gives a start, a length and a new tag, or nothing when the page is to stay
 * as it is, and the table test applies that to the page and compares the whole result.
 * BodyBackground must read back what was written. The last test goes through SetBodyBackground on
 * a TextBuffer, where the selection and the notifications count too.
 */
#include "core/body_background.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text_buffer.h"

namespace quillfen {
namespace {

struct RewriteCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string page;
    // Empty asks for the attribute to be removed.
    std::string colour;
    std::optional<std::string> page_after;  // nothing: the page stays as it is
};

class BodyBackgroundRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(BodyBackgroundRewriteTest, RewritesOnlyTheAttribute) {
    const RewriteCase& c = GetParam();
    const std::optional<TagRewrite> rewrite = BodyBackgroundRewrite(c.page, c.colour);
    // Ends the test on a mismatch, so page_after holds a value where it is dereferenced below.
    ASSERT_EQ(rewrite.has_value(), c.page_after.has_value());
    if (rewrite) {
        std::string page = c.page;
        page.replace(rewrite->start, rewrite->length, rewrite->tag);
        EXPECT_EQ(page, *c.page_after);
        EXPECT_EQ(page.substr(rewrite->start, rewrite->tag.size()), rewrite->tag);
    }
}

// Setting a colour replaces only the first BGCOLOR, but removing takes out both, since a second
// one left behind would become the value read. Removal also takes the white space before the
// attribute: in RemovedWithTheSpaceBeforeIt the line break and two spaces go with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyBackgroundRewriteTest,
    ::testing::Values(
        RewriteCase{"AddedAfterTheName", "<HTML>\r\n<BODY>\r\n</BODY>", "#ff0000",
                    "<HTML>\r\n<BODY BGCOLOR=\"#ff0000\">\r\n</BODY>"},
        RewriteCase{"AddedBeforeOtherAttributes", "<body text=\"black\"  >x", "#ffffff",
                    "<body BGCOLOR=\"#ffffff\" text=\"black\"  >x"},
        RewriteCase{"ReplacedInDoubleQuotes", "<BODY BGCOLOR=\"white\" TEXT=x>", "#ffffff",
                    "<BODY BGCOLOR=\"#ffffff\" TEXT=x>"},
        RewriteCase{"ReplacedUnquoted", "<body bgcolor=white link='x'>", "#000000",
                    "<body bgcolor=\"#000000\" link='x'>"},
        RewriteCase{"ReplacedInSingleQuotesSpacesKept", "<Body\tBgColor = 'red' >", "blue",
                    "<Body\tBgColor = \"blue\" >"},
        RewriteCase{"ValueGivenToABareName", "<BODY BGCOLOR>", "red", "<BODY BGCOLOR=\"red\">"},
        RewriteCase{"OnlyTheFirstOfTwoReplaced", "<BODY BGCOLOR=a BGCOLOR=b>", "c",
                    "<BODY BGCOLOR=\"c\" BGCOLOR=b>"},
        RewriteCase{"RemovedWithTheSpaceBeforeIt", "<BODY TEXT=\"a\"\r\n  BGCOLOR=\"red\" LINK=b>",
                    "", "<BODY TEXT=\"a\" LINK=b>"},
        RewriteCase{"EveryOneRemoved", "<BODY BGCOLOR=a bgcolor = \"b\"/>", "", "<BODY/>"},
        RewriteCase{"AwkwardColourAsReferences", "<BODY>", "a\"b&c<d>",
                    "<BODY BGCOLOR=\"a&quot;b&amp;c&lt;d>\">"},
        RewriteCase{"QuotedValueInsideKept", "<BODY ALT=\"bgcolor=x >\">", "red",
                    "<BODY BGCOLOR=\"red\" ALT=\"bgcolor=x >\">"},
        RewriteCase{"CommentedTagSkipped", "<!-- <BODY> -->\n<BODY>", "red",
                    "<!-- <BODY> -->\n<BODY BGCOLOR=\"red\">"},
        RewriteCase{"SameValueUnchanged", "<BODY BGCOLOR=\"red\">", "red", std::nullopt},
        RewriteCase{"NothingToRemove", "<BODY TEXT=x>", "", std::nullopt},
        RewriteCase{"NoBodyTag", "<HTML><BODYX></HTML>", "red", std::nullopt},
        RewriteCase{"TagNeverEnds", "<BODY BGCOLOR=\"x>", "red", std::nullopt},
        RewriteCase{"TagCutShort", "<BODY", "red", std::nullopt},
        RewriteCase{"EmptyPage", "", "red", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodyBackground, ReadsTheFirstBodyTagsValue) {
    EXPECT_EQ(BodyBackground("<BODY BGCOLOR=\"#00ff00\">"), "#00ff00");
    EXPECT_EQ(BodyBackground("<body bgcolor=white text=x>"), "white");
    EXPECT_EQ(BodyBackground("<BODY BGCOLOR='a' BGCOLOR=b>"), "a");
    // The four references for quote, ampersand and angle brackets are decoded; &nbsp; stays as
    // written.
    EXPECT_EQ(BodyBackground("<BODY BGCOLOR=\"&quot;x&amp;&lt;&gt;&nbsp;\">"), "\"x&<>&nbsp;");
    // A body tag without a value reads as empty, while a page without a body tag gives nullopt.
    EXPECT_EQ(BodyBackground("<BODY TEXT=x>"), "");
    EXPECT_EQ(BodyBackground("<BODY BGCOLOR>"), "");
    EXPECT_EQ(BodyBackground("<HTML></HTML>"), std::nullopt);
    EXPECT_EQ(BodyBackground("<!-- <BODY BGCOLOR=red> -->"), std::nullopt);
    // What the rewrite writes reads back as the colour given.
    const std::string awkward = "\"&<x>";
    const auto rewrite = BodyBackgroundRewrite("<BODY>", awkward);
    ASSERT_TRUE(rewrite);
    // The tag is read as a page of its own, so it must be complete. Its value holds a bare ">",
    // which must not end the tag inside the quotes.
    EXPECT_EQ(BodyBackground(rewrite->tag), awkward);
}

TEST(SetBodyBackground, KeepsTheCaretAndMarksThePageChanged) {
    TextBuffer buffer;
    buffer.SetText("<BODY>\r\nHello");
    int selChanges = 0;
    buffer.OnSelChange([&] { ++selChanges; });
    ASSERT_TRUE(buffer.SetSelStart(10));
    ASSERT_TRUE(buffer.SetSelLength(2));
    selChanges = 0;
    SetBodyBackground(buffer, "red");
    EXPECT_EQ(buffer.Text(), "<BODY BGCOLOR=\"red\">\r\nHello");
    // The tag grows from 6 to 20 bytes, so the caret after it moves by 14, from 10 to 24, and
    // still selects the same two letters.
    EXPECT_EQ(buffer.SelStart(), 24);
    EXPECT_EQ(buffer.SelLength(), 2);
    EXPECT_GT(selChanges, 0);

    // From the very start, as after Open.
    ASSERT_TRUE(buffer.SetSelStart(0));
    selChanges = 0;
    SetBodyBackground(buffer, "");
    EXPECT_EQ(buffer.Text(), "<BODY>\r\nHello");
    EXPECT_EQ(buffer.SelStart(), 0);
    EXPECT_EQ(buffer.SelLength(), 0);
    // A notification is due even though the caret was at 0 and stays there.
    EXPECT_GT(selChanges, 0);

    selChanges = 0;
    SetBodyBackground(buffer, "");
    buffer.SetText("no body");
    // SetText may notify by itself, so the count restarts to cover only the call below.
    selChanges = 0;
    SetBodyBackground(buffer, "red");
    EXPECT_EQ(buffer.Text(), "no body");
    EXPECT_EQ(selChanges, 0);
}

}  // namespace
}  // namespace quillfen
