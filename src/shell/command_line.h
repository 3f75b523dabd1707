#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

// What the command line asks for.
//
//   quillfen [--help | --version] [--] [page]
//   quillfen --update-address [--dry-run] [--] PAGE...
//   quillfen --check-links [--] FOLDER
//
// Options come before the page. "--" ends them, so that a page whose name
// starts with "--" can still be named; a word with a single dash ("-reverse")
// is always a page. The page is the rest of the words joined by single
// spaces, byte for byte as typed, so that a name with spaces need not be
// quoted. An option is one row of the table in command_line.cpp.
// --update-address and --check-links take every word after them as their own.
struct CommandLine {
    enum class Action { Run, Help, Version, UpdateAddress, CheckLinks, Refuse };
    Action action = Action::Run;
    // The page to open at start-up; empty for none.
    std::string page;
    // The words after --update-address or --check-links.
    std::vector<std::string> words;
    // Why the command line was refused.
    std::string error;
    // --new-window, which File > New Window gives the program it starts (and
    // --help does not list): no splash, no offer of recovered texts.
    bool newWindow = false;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help prints, for the program started as `program`.
std::string UsageText(std::string_view program);
// What --version prints.
std::string VersionText();

}  // namespace quillfen
