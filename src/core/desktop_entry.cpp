/*
 * Turns the Exec line of a desktop entry into an argument list in two passes. ExecValue finds the
 * raw value and UnescapeValue undoes the escapes of the file format; only then does
 * DesktopEntryCommand split at spaces, take off quotes and fill in field codes.
 */
#include "core/desktop_entry.h"

#include <optional>

namespace quillfen {
namespace {

// The raw value of Exec in the [Desktop Entry] group.
std::optional<std::string> ExecValue(std::string_view entry) {
    bool inGroup = false;
    while (!entry.empty()) {
        const std::size_t end = entry.find('\n');
        std::string_view line = entry.substr(0, end);
        entry = end == std::string_view::npos ? std::string_view() : entry.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Each group header sets the flag again, so an Exec in a later group is not taken.
        if (line.starts_with('[')) {
            inGroup = line == "[Desktop Entry]";
        } else if (inGroup && line.starts_with("Exec")) {
            std::string_view rest = line.substr(4);
            const std::size_t first = rest.find_first_not_of(' ');
            // The '=' must follow, after spaces at most, so a longer key such as `ExecX=` does not
            // match.
            if (first != std::string_view::npos && rest[first] == '=') {
                rest = rest.substr(first + 1);
                const std::size_t start = rest.find_first_not_of(' ');
                return std::string(start == std::string_view::npos ? "" : rest.substr(start));
            }
        }
    }
    return std::nullopt;
}

// The escapes every string value of a desktop entry may hold.
std::string UnescapeValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An unknown escape yields its second character, and so does a double backslash; a lone
        // backslash at the very end is kept.
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 's'   ? ' '
                   : next == 'n' ? '\n'
                   : next == 't' ? '\t'
                   : next == 'r' ? '\r'
                                 : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> DesktopEntryCommand(std::string_view entry, const std::string& url,
                                             const std::string& path) {
    const std::optional<std::string> raw = ExecValue(entry);
    if (!raw) {
        return {};
    }
    // This must come before the quotes are read: `\\$` in the file becomes `\$` here, and `$`
    // inside quotes below.
    const std::string exec = UnescapeValue(*raw);
    std::vector<std::string> arguments;
    bool named = false;
    std::size_t i = 0;
    while (i < exec.size()) {
        if (exec[i] == ' ') {
            ++i;
            continue;
        }
        std::string argument;
        bool dropped = false;
        // Quoted and plain stretches join into one argument: `--x="a b"` gives `--x=a b`.
        while (i < exec.size() && exec[i] != ' ') {
            const char c = exec[i];
            if (c == '"') {
                // Inside quotes a backslash keeps ", `, $ and \ literal.
                for (++i; i < exec.size() && exec[i] != '"'; ++i) {
                    if (exec[i] == '\\' && i + 1 < exec.size()) {
                        ++i;
                    }
                    argument += exec[i];
                }
                // Steps over the closing quote. Without one, `i` ends one past the size, which the
                // `<` tests of both loops allow for.
                ++i;
            } else if (c == '%' && i + 1 < exec.size()) {
                const char code = exec[i + 1];
                if (code == 'u' || code == 'U') {
                    // Added whole and not scanned again, so a space or a '%' in the address
                    // neither splits the argument nor counts as a code.
                    argument += url;
                    named = true;
                } else if (code == 'f' || code == 'F') {
                    argument += path;
                    named = true;
                } else if (code == '%') {
                    argument += '%';
                } else {
                    dropped = true;
                }
                i += 2;
            } else {
                argument += c;
                ++i;
            }
        }
        // A lone `%i` leaves no argument behind, while a written `""` stays as an empty one.
        if (!(dropped && argument.empty())) {
            arguments.push_back(std::move(argument));
        }
    }
    // With no program there is nothing to add to, or the address would itself become the program.
    if (!arguments.empty() && !named) {
        arguments.push_back(url);
    }
    return arguments;
}

}  // namespace quillfen
