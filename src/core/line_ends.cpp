/*
 * Recognises CR LF, LF and CR line ends, rewrites text from one to another, and maps byte
 * positions to line numbers and back. Line numbers here count from 0, while the LineStart helper
 * is given numbers from 1.
 */
#include "core/line_ends.h"

#include <algorithm>
#include <optional>

#include "core/text_lines.h"

namespace quillfen {

namespace {

// The position after the line end at `at`.
std::size_t AfterLineEnd(std::string_view text, std::size_t at) {
    // `at` must be the position of a CR or LF. A CR LF pair counts as one line end, so it is never
    // converted into two.
    return at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
}

}  // namespace

std::string_view LineEndBytes(LineEnd lineEnd) {
    switch (lineEnd) {
        case LineEnd::Lf:
            return "\n";
        case LineEnd::Cr:
            return "\r";
        case LineEnd::CrLf:
            break;
    }
    return "\r\n";
}

// The first line end decides for the whole text, even if others differ; text without one counts as
// CR LF.
LineEnd DetectLineEnd(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) {
        return LineEnd::CrLf;
    }
    if (text[at] == '\n') {
        return LineEnd::Lf;
    }
    return at + 1 < text.size() && text[at + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
}

std::string ConvertLineEnds(std::string_view text, LineEnd lineEnd) {
    const std::string_view end = LineEndBytes(lineEnd);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t at = text.find_first_of("\r\n", from);
        if (at == std::string_view::npos) {
            out.append(text.substr(from));
            break;
        }
        out.append(text.substr(from, at - from));
        out.append(end);
        // Mixed ends come out alike: "a\r\nb\rc" converted to LF becomes "a\nb\nc".
        from = AfterLineEnd(text, at);
    }
    return out;
}

std::size_t LineNumberAt(std::string_view text, std::size_t position) {
    // Needs a LineCount of at least 1 even for an empty prefix, or the unsigned subtraction would
    // wrap.
    return static_cast<std::size_t>(LineCount(text.substr(0, std::min(position, text.size())))) - 1;
}

std::size_t LineStartOf(std::string_view text, std::size_t line) {
    const std::optional<Pos> start = LineStart(text, static_cast<Pos>(line) + 1);
    // A line past the last one gives the end of the text.
    return start ? static_cast<std::size_t>(*start) : text.size();
}

std::string MarkupInLineEnd(std::string_view markup, LineEnd lineEnd) {
    return lineEnd == LineEnd::CrLf ? std::string(markup) : ConvertLineEnds(markup, lineEnd);
}

}  // namespace quillfen
