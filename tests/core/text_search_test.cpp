#include "core/text_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quillfen {
namespace {

// The search written the obvious way, to hold the fast one against.
std::size_t NaiveFind(std::string_view text, std::string_view needle, std::size_t from) {
    if (from > text.size()) {
        return std::string_view::npos;
    }
    for (std::size_t at = from; at + needle.size() <= text.size(); ++at) {
        if (EqualNoCase(text.substr(at, needle.size()), needle)) {
            return at;
        }
    }
    return std::string_view::npos;
}

TEST(FindNoCase, FindsTheFirstMatchInAnyLetterCase) {
    struct Case {
        std::string text;
        std::string needle;
        std::size_t from;
        std::size_t expected;
    };
    const std::size_t npos = std::string_view::npos;
    const std::string longText = std::string(37, 'x') + "<Address>" + std::string(40, 'y');
    const Case cases[] = {
        {"<TITLE>Home</TITLE>", "<title>", 0, 0},
        {"<TITLE>Home</TITLE>", "</title>", 0, 11},
        {"<TITLE>Home</TITLE>", "<title>", 1, npos},
        {longText, "<ADDRESS>", 0, 37},
        {longText, "<address>", 37, 37},
        {longText, "<address>", 38, npos},
        {"ab<body>", "</body>", 0, npos},
        {"abc", "", 2, 2},
        {"abc", "", 4, npos},
        {"ab", "abc", 0, npos},
        // Only letters fold: "@" and "`", "[" and "{" differ by the case bit.
        {std::string(20, '.') + "@x`", "`X`", 0, npos},
        {std::string(20, '.') + "[a{" + "{A{", "{a{", 0, 23},
        // Bytes above ASCII are compared exactly.
        {std::string(30, ' ') + "\xc1\xe1", "\xe1", 0, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindNoCase(c.text, c.needle, c.from), c.expected)
            << c.text << " / " << c.needle << " from " << c.from;
    }
}

// Matches at every offset against block edges, in texts of every length
// around them, with letters, their other case and the bytes one case bit away.
TEST(FindNoCase, AgreesWithTheObviousSearchEverywhere) {
    std::mt19937 random(11);
    const std::string alphabet = "<>/aAdD@`[{\r\n\xc1\xe1";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    const std::string needles[] = {"<a>", "</ad>", "a", "<", "d@", "<aDd/>"};
    for (int round = 0; round < 3000; ++round) {
        std::string text(round % 80, ' ');
        for (char& c : text) {
            c = alphabet[pick(random)];
        }
        for (const std::string& needle : needles) {
            const std::size_t from = round % 7;
            ASSERT_EQ(FindNoCase(text, needle, from), NaiveFind(text, needle, from))
                << "text " << text << " needle " << needle;
        }
    }
}

}  // namespace
}  // namespace quillfen
