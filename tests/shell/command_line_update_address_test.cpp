/*
 * Checks the --update-address option, which passes the words after it on unread instead of joining
 * them into a page. Even "--" and --dry-run arrive in words as they were given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace quillfen::testing {
namespace {

CommandLine Parse(std::vector<const char*> words) {
    // The parser skips the first word as the program's name, so one is put in front.
    words.insert(words.begin(), "quillfen");
    return ParseCommandLine(static_cast<int>(words.size()), words.data());
}

TEST(UpdateAddressOption, TakesEveryWordAfterItAsItsOwn) {
    const CommandLine line = Parse({"--update-address", "--dry-run", "my page.html", "--", "-x"});
    EXPECT_EQ(line.action, CommandLine::Action::UpdateAddress);
    EXPECT_EQ(line.words, (std::vector<std::string>{"--dry-run", "my page.html", "--", "-x"}));
    EXPECT_EQ(line.page, "");

    // After "--" it is a page's name like any other.
    const CommandLine page = Parse({"--", "--update-address"});
    EXPECT_EQ(page.action, CommandLine::Action::Run);
    EXPECT_EQ(page.page, "--update-address");
}

TEST(UpdateAddressOption, HelpListsItWithEveryOptionInOneColumn) {
    const std::string usage = UsageText("quillfen");
    EXPECT_NE(usage.find("quillfen --update-address [--dry-run] [--] PAGE..."), std::string::npos)
        << usage;
    for (const char* option : {"--help ", "--version ", "--update-address ", "-- "}) {
        const std::size_t at = usage.find(std::string("\n  ") + option);
        ASSERT_NE(at, std::string::npos) << option;
        // The offset 3 covers the line break and two blanks before the option. The search then
        // finds where its help text starts, and that distance from the line break must equal the
        // one for --help.
        const std::size_t help = usage.find_first_not_of(' ', at + 3 + std::string(option).size());
        EXPECT_EQ(help - at, usage.find("show this help") - usage.find("\n  --help ")) << option;
    }
}

}  // namespace
}  // namespace quillfen::testing
