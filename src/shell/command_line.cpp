#include "shell/command_line.h"

#include <algorithm>
#include <array>

namespace quillfen {
namespace {

struct Option {
    std::string_view name;
    std::string_view help;
    CommandLine::Action action;
};

constexpr std::array kOptions = {
    Option{"--help", "show this help and exit", CommandLine::Action::Help},
    Option{"--version", "show the program's name and version and exit",
           CommandLine::Action::Version},
    Option{"--update-address",
           "write the address line of each PAGE as Tools > Update Address would, and exit;\n"
           "with --dry-run only say which pages would change",
           CommandLine::Action::UpdateAddress},
    Option{"--check-links",
           "check the links of every page below FOLDER as Tools > Check Site Links would,\n"
           "print the broken ones and exit: 0 when none is broken, 1 when some are",
           CommandLine::Action::CheckLinks},
};

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kNewWindow = "--new-window";

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    int word = 1;
    for (; word < argc; ++word) {
        const std::string_view argument = argv[word];
        if (argument == kEndOfOptions) {
            ++word;
            break;
        }
        if (!argument.starts_with(kEndOfOptions)) {
            break;
        }
        const Option* known = nullptr;
        for (const Option& option : kOptions) {
            if (option.name == argument) {
                known = &option;
            }
        }
        if (argument == kNewWindow) {
            line.newWindow = true;
            continue;
        }
        if (known == nullptr) {
            line.action = CommandLine::Action::Refuse;
            line.error = "unknown option " + std::string(argument);
            return line;
        }
        line.action = known->action;
        if (line.action == CommandLine::Action::UpdateAddress ||
            line.action == CommandLine::Action::CheckLinks) {
            line.words.assign(argv + word + 1, argv + argc);
            return line;
        }
    }
    for (int first = word; word < argc; ++word) {
        if (word > first) {
            line.page += ' ';
        }
        line.page += argv[word];
    }
    return line;
}

std::string UsageText(std::string_view program) {
    std::string text = "Usage: " + std::string(program) +
                       " [option] [--] [page]\n"
                       "       " +
                       std::string(program) +
                       " --update-address [--dry-run] [--] PAGE...\n"
                       "       " +
                       std::string(program) +
                       " --check-links [--] FOLDER\n"
                       "Edit the web page named, or a new one.\n\n";
    std::size_t width = kEndOfOptions.size();
    for (const Option& option : kOptions) {
        width = std::max(width, option.name.size());
    }
    // Each line of an option's help in its column.
    const auto column = [&](std::string_view name, std::string_view help) {
        text += "  " + std::string(name) + std::string(width + 2 - name.size(), ' ');
        for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
            text += std::string(help.substr(0, end)) + "\n" + std::string(width + 4, ' ');
            help.remove_prefix(end + 1);
        }
        text += std::string(help) + "\n";
    };
    for (const Option& option : kOptions) {
        column(option.name, option.help);
    }
    column(kEndOfOptions, "end the options: what follows is the page's name");
    return text;
}

std::string VersionText() {
    return "Quillfen " QUILLFEN_VERSION "\n";
}

}  // namespace quillfen
