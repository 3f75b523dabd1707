#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/editor_buffer.h"

namespace quillfen {

// One attribute of a start tag: its name as written and where its value
// lies in the page (quotes left out; an attribute without a value has an
// empty one at its name's end).
struct MarkupAttribute {
    std::string_view name;
    Pos valueStart = 0;
    Pos valueEnd = 0;
};

// A start or end tag from its "<" to its ">".
struct MarkupTag {
    Pos start = 0;
    Pos end = 0;               // just after the ">"
    std::string_view name;     // as written
    bool closing = false;      // "</NAME>"
    bool selfClosing = false;  // "<NAME/>"
    std::vector<MarkupAttribute> attributes;
};

// What starts at a "<" of the page.
enum class MarkupKind {
    Tag,          // a start or end tag, see ParseTag
    Comment,      // "<!--" to the next "-->"
    Declaration,  // "<!" or "<?" to the next ">"
    Text,         // a "<" that opens nothing, such as "a < b"
};

// The kind of markup at text[at], which is a "<".
MarkupKind KindAt(std::string_view text, Pos at);

// The tag starting at text[at]: a "<", an optional "/", a letter and the
// rest of a name, then attributes (values quoted with " or ' may hold ">")
// up to the ">". Nothing when there is no such tag, or when it does not end
// before `limit`.
std::optional<MarkupTag> ParseTag(std::string_view text, Pos at, Pos limit);

// The name of the start or end tag that text[at] (a "<") begins, read no
// further than the name; empty when no tag begins there. `closing` tells an
// end tag.
std::string_view TagNameAt(std::string_view text, Pos at, bool* closing);

// Where the comment or declaration starting at text[at] ends: just after
// its "-->" or ">", or the end of the text.
Pos SkipComment(std::string_view text, Pos at);
Pos SkipDeclaration(std::string_view text, Pos at);

// Where the content of a SCRIPT or STYLE element named `name` that starts
// at `at` ends: at its end tag's "<", any letter case, or the end of the
// text.
Pos SkipRawText(std::string_view text, Pos at, std::string_view name);

// Elements by HTML's rules, any letter case.
bool IsVoidElement(std::string_view name);     // BR, IMG, HR, INPUT, META, ...
bool IsRawTextElement(std::string_view name);  // SCRIPT, STYLE
bool IsInlineElement(std::string_view name);   // B, I, EM, A, SPAN, ...

bool SameName(std::string_view a, std::string_view b);

}  // namespace quillfen
