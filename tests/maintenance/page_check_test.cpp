#include "maintenance/page_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/child_process.h"

namespace quillfen::testing {
namespace {

bool Has(const PageCheck& check, int line, int column, const std::string& message) {
    for (const PageProblem& problem : check.problems) {
        if (problem.line == line && problem.column == column && problem.message == message) {
            return true;
        }
    }
    return false;
}

// Goes into failure messages, so that a wrong line or column can be read off the list.
std::string Listed(const PageCheck& check) {
    std::string all;
    for (const PageProblem& problem : check.problems) {
        all += std::to_string(problem.line) + ":" + std::to_string(problem.column) + " " +
               problem.message + "\n";
    }
    return all;
}

TEST(CheckPage, ListsErrorsAndWarningsWithTheirLineAndColumn) {
    const std::string page =
        "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
        "\t<P>h\xc3\xa9llo <FOO> <B>bold\r\n"
        "</BODY>\r\n</HTML>\r\n";
    const PageCheck check = CheckPage(page);
    ASSERT_TRUE(check.ran) << check.failure;
    EXPECT_TRUE(Has(check, 1, 1, "Warning: missing <!DOCTYPE> declaration")) << Listed(check);
    // A tab and the two-byte letter count one column each.
    EXPECT_TRUE(Has(check, 6, 11, "Error: <foo> is not recognized!")) << Listed(check);
    EXPECT_TRUE(Has(check, 6, 17, "Warning: missing </b> before </body>")) << Listed(check);
    for (const PageProblem& problem : check.problems) {
        EXPECT_TRUE(problem.message.starts_with("Warning: ") ||
                    problem.message.starts_with("Error: "))
            << problem.message;
    }
}

TEST(CheckPage, CleanPageHasNoProblems) {
    const PageCheck check = CheckPage(
        "<!DOCTYPE html>\n<html>\n<head>\n<title>Home</title>\n</head>\n"
        "<body>\n<p>Hello <b>there</b></p>\n</body>\n</html>\n");
    EXPECT_TRUE(check.ran);
    EXPECT_TRUE(check.problems.empty()) << Listed(check);
}

TEST(CheckPage, ReportsEveryErrorNotOnlyTheFirstFew) {
    std::string page = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
    for (int i = 0; i < 50; ++i) {
        page += "<p><foo>x</foo></p>\n";
    }
    page += "</body></html>\n";
    int unknown = 0;
    for (const PageProblem& problem : CheckPage(page).problems) {
        // Other messages may come with these, so just the matching ones are counted.
        unknown += problem.message == "Error: <foo> is not recognized!" ? 1 : 0;
    }
    EXPECT_EQ(unknown, 50);
}

// The caret goes to the very character the checker named, whatever the line
// ends, tabs and characters before it.
TEST(CheckPage, PositionOfEachProblemIsTheCharacterItNames) {
    // The first page mixes CR LF, a lone CR and LF, and puts a tab, a two-byte and a three-byte
    // character before one tag: three characters in six bytes. Its last tag follows two bytes that
    // are not valid UTF-8. In the other two pages each byte is one character.
    const struct {
        std::string page;
        std::string encoding;
    } cases[] = {
        {"<p>a\r\n<foo>\rb<foo>\n\t\xc3\xa9\xe2\x82\xac<foo>\r\n\xff\xfe<foo>", "UTF-8"},
        {"<p>caf\xe9\r\n\t\xe9\xe9<foo>\r\n", "ISO-8859-1"},
        {"<p>\x80\x99<foo>\n", "windows-1252"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const PageCheck check = CheckPage(c.page, c.encoding);
        int found = 0;
        for (const PageProblem& problem : check.problems) {
            if (problem.message == "Error: <foo> is not recognized!") {
                ++found;
                const Pos at = PositionOf(c.page, problem.line, problem.column, c.encoding);
                EXPECT_EQ(c.page.substr(static_cast<std::size_t>(at), 5), "<foo>")
                    << problem.line << ":" << problem.column;
            }
        }
        // Without this, a page for which nothing was reported would pass unchecked.
        EXPECT_GT(found, 0) << Listed(check);
    }
}

TEST(CheckPage, TheEncodingDecidesWhatIsAnInvalidCharacter) {
    // 0xE9 is é in ISO-8859-1, but in UTF-8 it opens a sequence that the following < does not
    // continue.
    const std::string latin1 =
        "<!DOCTYPE html>\n<html><head><title>caf\xe9</title></head></html>\n";
    const auto invalidUtf8 = [](const PageCheck& check) {
        for (const PageProblem& problem : check.problems) {
            if (problem.message.find("invalid UTF-8") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(invalidUtf8(CheckPage(latin1, "UTF-8")));
    EXPECT_FALSE(invalidUtf8(CheckPage(latin1, "ISO-8859-1")));
}

TEST(CheckPage, PositionsOutsideTheTextStopAtItsEnds) {
    // Offsets 0 and 1 hold ab, 2 and 3 the line end, 4 and 5 cd, and the text ends at 8. So 1:9
    // stops at 2, before the line end, and 3:1 is the end itself.
    const std::string text = "ab\r\ncd\r\n";
    const struct {
        int line, column;
        Pos at;
    } cases[] = {
        {1, 1, 0}, {1, 3, 2}, {1, 9, 2},  // past the end of a line: its end
        {2, 2, 5}, {3, 1, 8}, {9, 1, 8},  // past the last line: the end
        {0, 0, 0},                        // the whole page: its start
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionOf(text, c.line, c.column), c.at) << c.line << ":" << c.column;
    }
}

std::string Repeated(const std::string& unit, std::size_t size) {
    std::string page;
    page.reserve(size + unit.size());
    while (page.size() < size) {
        page += unit;
    }
    return page;
}

// A page whose check would need more memory than there is is refused before
// it starts; one that runs out on the way stops there. Either says so, and
// the program goes on (Tidy's own allocator would end it).
TEST(CheckPage, SaysWhenThereIsNotEnoughMemory) {
    const std::string page = Repeated("<x>", 1 << 20);
    const PageCheck refused = CheckPage(page, "UTF-8", CheckPageNeeds(Pos(page.size())) - 1);
    EXPECT_FALSE(refused.ran);
    EXPECT_TRUE(
        refused.failure.starts_with("Not enough memory to check this page: the check "
                                    "would need about "))
        << refused.failure;
    EXPECT_TRUE(refused.problems.empty());

    if (kSanitizedMemory) {
        GTEST_SKIP() << "the sanitizers' allocator ends the process where malloc would fail";
    }
    const ChildOutput child = RunInChild([&page] {
        // Room for the check's stack (8 MB and 96 bytes a byte) and 40 MB.
        if (!LimitAddressSpace((8 << 20) + 96 * (1 << 20) + (40 << 20))) {
            return std::string("no limit");
        }
        const PageCheck check = CheckPage(page);
        return std::to_string(check.ran) + " " + check.failure;
    });
    EXPECT_TRUE(child.ok) << child.status;
    EXPECT_EQ(child.report, "0 Not enough memory to check this page: it ran out part way.");
}

// Elements nested as deep as the page allows do not overflow Tidy's stack.
TEST(CheckPage, DeeplyNestedElementsAreChecked) {
    const PageCheck check = CheckPage(Repeated("<b>", 600'000));
    EXPECT_TRUE(check.ran) << check.failure;
    EXPECT_GT(check.problems.size(), 100'000u);
}

}  // namespace
}  // namespace quillfen::testing
