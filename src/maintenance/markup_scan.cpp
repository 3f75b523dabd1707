/*
 * Reads markup straight from a page's text, tag by tag, without building a tree. Names come back
 * as views into the text and values as positions in it, so the text has to outlive a parsed tag. A
 * caller standing on a "<" can ask KindAt what begins there, then use ParseTag or the matching
 * skip function to get past it. No state is kept between calls.
 */
#include "maintenance/markup_scan.h"

#include <algorithm>
#include <array>

namespace quillfen {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Ends a tag or attribute name.
bool EndsName(char c) {
    return IsSpace(c) || c == '>' || c == '/' || c == '=';
}

template <std::size_t N>
bool OneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::any_of(names.begin(), names.end(),
                       [name](std::string_view known) { return SameName(name, known); });
}

// Gives the text's length instead of npos, so that callers can add to the result and clamp it.
Pos Find(std::string_view text, std::string_view what, Pos from) {
    const std::size_t found = text.find(what, static_cast<std::size_t>(from));
    return found == std::string_view::npos ? static_cast<Pos>(text.size())
                                           : static_cast<Pos>(found);
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

MarkupKind KindAt(std::string_view text, Pos at) {
    const std::string_view rest = text.substr(static_cast<std::size_t>(at));
    // Comments have to be tested before declarations, as "<!--" also begins with "<!".
    if (rest.starts_with("<!--")) {
        return MarkupKind::Comment;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
        return MarkupKind::Declaration;
    }
    // The letter has to sit at index 1, or at 2 after "</"; the size test covers a "<" that ends
    // the text.
    const std::size_t letter = rest.starts_with("</") ? 2 : 1;
    return rest.size() > letter && IsAsciiLetter(rest[letter]) ? MarkupKind::Tag : MarkupKind::Text;
}

// `closing` is written on every call, so it must not be null, and it can be true where the name is
// empty, as for "</>".
std::string_view TagNameAt(std::string_view text, Pos at, bool* closing) {
    const auto size = static_cast<Pos>(text.size());
    Pos i = at + 1;
    *closing = i < size && text[std::size_t(i)] == '/';
    if (*closing) {
        ++i;
    }
    if (i >= size || !IsAsciiLetter(text[std::size_t(i)])) {
        return {};
    }
    const Pos start = i;
    while (i < size && !EndsName(text[std::size_t(i)])) {
        ++i;
    }
    return text.substr(std::size_t(start), std::size_t(i - start));
}

std::optional<MarkupTag> ParseTag(std::string_view text, Pos at, Pos limit) {
    // With the size capped at `limit`, a tag whose ">" lies beyond it fails like one that never
    // ends.
    const auto size = static_cast<Pos>(std::min<std::size_t>(text.size(), std::size_t(limit)));
    MarkupTag tag;
    tag.start = at;
    Pos i = at + 1;
    if (i < size && text[std::size_t(i)] == '/') {
        tag.closing = true;
        ++i;
    }
    if (i >= size || !IsAsciiLetter(text[std::size_t(i)])) {
        return std::nullopt;
    }
    const Pos nameStart = i;
    while (i < size && !EndsName(text[std::size_t(i)])) {
        ++i;
    }
    tag.name = text.substr(std::size_t(nameStart), std::size_t(i - nameStart));
    while (i < size) {
        const char c = text[std::size_t(i)];
        if (c == '>') {
            tag.end = i + 1;
            return tag;
        }
        // Stops on the ">" so that the next round ends the tag. Any other slash here separates
        // like a space: "<a/b>" has an attribute "b".
        if (c == '/' && i + 1 < size && text[std::size_t(i + 1)] == '>') {
            tag.selfClosing = true;
            ++i;
            continue;
        }
        if (IsSpace(c) || c == '/') {
            ++i;
            continue;
        }
        const Pos attributeStart = i;
        while (i < size && !EndsName(text[std::size_t(i)])) {
            ++i;
        }
        MarkupAttribute attribute{
            text.substr(std::size_t(attributeStart), std::size_t(i - attributeStart)), i, i};
        // `j` looks past spaces for an "=", and `i` follows only if there is one. In "<input
        // checked name=x>", `checked` thus keeps its empty value and `name` is read next.
        Pos j = i;
        while (j < size && IsSpace(text[std::size_t(j)])) {
            ++j;
        }
        if (j < size && text[std::size_t(j)] == '=') {
            ++j;
            while (j < size && IsSpace(text[std::size_t(j)])) {
                ++j;
            }
            if (j < size && (text[std::size_t(j)] == '"' || text[std::size_t(j)] == '\'')) {
                const char quote = text[std::size_t(j)];
                attribute.valueStart = j + 1;
                j = attribute.valueStart;
                while (j < size && text[std::size_t(j)] != quote) {
                    ++j;
                }
                if (j >= size) {
                    return std::nullopt;
                }
                attribute.valueEnd = j;
                ++j;
            } else {
                // In "<a href=x>" the "=" is at 7, the value runs from 8 to 9, and the ">" at 9 is
                // left for the next round. A slash does not end an unquoted value, so "a/b" stays
                // whole.
                attribute.valueStart = j;
                while (j < size && !IsSpace(text[std::size_t(j)]) && text[std::size_t(j)] != '>') {
                    ++j;
                }
                attribute.valueEnd = j;
            }
            i = j;
        }
        if (attribute.name.empty()) {
            // A stray "=": nothing names it.
            ++i;
            continue;
        }
        tag.attributes.push_back(attribute);
    }
    return std::nullopt;
}

Pos SkipComment(std::string_view text, Pos at) {
    // Starting behind the four opening characters keeps their dashes from closing the comment. For
    // an unclosed one, `end` is the text's length, and the clamp below takes back the 3 added to
    // it.
    const Pos end = Find(text, "-->", at + 4);
    return std::min(end + 3, static_cast<Pos>(text.size()));
}

Pos SkipDeclaration(std::string_view text, Pos at) {
    const Pos end = Find(text, ">", at + 1);
    return std::min(end + 1, static_cast<Pos>(text.size()));
}

Pos SkipRawText(std::string_view text, Pos at, std::string_view name) {
    Pos i = at;
    while (true) {
        i = Find(text, "</", i);
        if (i >= static_cast<Pos>(text.size())) {
            return i;
        }
        // The name has to be followed by a character that ends it or by the end of the text, so
        // "</scripts>" does not close a SCRIPT.
        const std::string_view rest = text.substr(std::size_t(i + 2));
        if (rest.size() >= name.size() && SameName(rest.substr(0, name.size()), name) &&
            (rest.size() == name.size() || EndsName(rest[name.size()]))) {
            return i;
        }
        i += 2;
    }
}

bool IsVoidElement(std::string_view name) {
    // The array's length has to match the list: a larger one would pad it with empty names, which
    // an empty `name` would then match.
    static constexpr std::array<std::string_view, 18> kVoid = {
        "area",  "base",    "basefont", "br",   "col",  "embed", "frame",  "hr",    "img",
        "input", "isindex", "keygen",   "link", "meta", "param", "source", "track", "wbr"};
    return OneOf(name, kVoid);
}

bool IsRawTextElement(std::string_view name) {
    static constexpr std::array<std::string_view, 2> kRaw = {"script", "style"};
    return OneOf(name, kRaw);
}

bool IsInlineElement(std::string_view name) {
    static constexpr std::array<std::string_view, 27> kInline = {
        "a",   "abbr", "acronym", "b",    "bdi",    "bdo",    "big", "cite", "code",
        "dfn", "em",   "font",    "i",    "ins",    "del",    "kbd", "mark", "q",
        "s",   "samp", "small",   "span", "strike", "strong", "sub", "sup",  "u"};
    return OneOf(name, kInline);
}

}  // namespace quillfen
