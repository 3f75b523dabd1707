/*
 * Checks how the program's arguments become an action, a page and, for the link check, a list of
 * words. Each parsing test builds an argv that begins with the program's name, parses it and
 * compares fields of the result. The usage and version texts are compared as plain strings, so no
 * application is started.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillfen::testing {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OptionsThenThePage) {
    const struct {
        std::vector<const char*> words;
        Action action;
        std::string page;
    } cases[] = {
        {{}, Action::Run, ""},
        {{"page.html"}, Action::Run, "page.html"},
        {{"my", "page.html"}, Action::Run, "my page.html"},
        {{"\"quoted name.html\""}, Action::Run, "\"quoted name.html\""},
        {{"caf\xe9.html"}, Action::Run, "caf\xe9.html"},
        // Words that the toolkit would have taken as its own options.
        {{"-reverse"}, Action::Run, "-reverse"},
        {{"-platform", "x"}, Action::Run, "-platform x"},
        {{"--help"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--version", "page.html"}, Action::Version, "page.html"},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--", "--", "x"}, Action::Run, "-- x"},
        {{"page.html", "--help"}, Action::Run, "page.html --help"},
    };
    for (const auto& c : cases) {
        // The parser gets a real argv with the program's name first, so the row without words is
        // an argc of 1.
        std::vector<const char*> argv{"quillfen"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        // The row without words has no element 0 to show.
        const std::string shown = c.words.empty() ? "(none)" : c.words[0];
        EXPECT_EQ(line.action, c.action) << shown;
        // Page words are joined by one space, and just the first "--" is dropped: "--", "--", "x"
        // give "-- x". After a page word, "--help" is part of the page too.
        EXPECT_EQ(line.page, c.page) << shown;
    }
}

TEST(CommandLine, CheckLinksTakesTheWordsAfterIt) {
    const char* argv[] = {"quillfen", "--check-links", "--", "--site"};
    const CommandLine line = ParseCommandLine(4, argv);
    EXPECT_EQ(line.action, Action::CheckLinks);
    // These words are kept apart, not joined as a page is, and the "--" stays among them.
    EXPECT_EQ(line.words, (std::vector<std::string>{"--", "--site"}));
    EXPECT_NE(UsageText("quillfen").find("quillfen --check-links [--] FOLDER\n"),
              std::string::npos);
}

TEST(CommandLine, AnUnknownOptionIsRefused) {
    const char* argv[] = {"quillfen", "--frobnicate", "page.html"};
    const CommandLine line = ParseCommandLine(3, argv);
    EXPECT_EQ(line.action, Action::Refuse);
    EXPECT_EQ(line.error, "unknown option --frobnicate");
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionTheProgram) {
    const std::string usage = UsageText("quillfen");
    EXPECT_TRUE(usage.starts_with("Usage: quillfen [option] [--] [page]\n")) << usage;
    // The two spaces after the dashes keep the last entry from matching inside "--help" or
    // "--version".
    for (const char* option : {"--help", "--version", "--  "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(VersionText(), "Quillfen " QUILLFEN_VERSION "\n");
}

}  // namespace
}  // namespace quillfen::testing
