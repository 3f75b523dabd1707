#include "shell/command_line.h"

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
};

constexpr std::string_view kEndOfOptions = "--";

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
        if (known == nullptr) {
            line.action = CommandLine::Action::Refuse;
            line.error = "unknown option " + std::string(argument);
            return line;
        }
        line.action = known->action;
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
                       "Edit the web page named, or a new one.\n\n";
    for (const Option& option : kOptions) {
        text += "  " + std::string(option.name);
        text.append(12 - option.name.size(), ' ');
        text += std::string(option.help) + "\n";
    }
    text += "  --          end the options: what follows is the page's name\n";
    return text;
}

std::string VersionText() {
    return "Quillfen " QUILLFEN_VERSION "\n";
}

}  // namespace quillfen
