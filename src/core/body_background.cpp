/*
 * Scans the page text for its first BODY start tag and keeps byte offsets into that text instead
 * of copies. FindBodyTag finds the tag's name and passes on to ReadAttributes, which notes where
 * each attribute lies; BodyBackground reads a value from those offsets, while
 * BodyBackgroundRewrite turns them into a list of edits and builds the new tag. SetBodyBackground
 * splices that tag into the buffer. The offsets fit only the text they were read from, so they
 * must not be used after it changes.
 */
#include "core/body_background.h"

#include <vector>

#include "core/html_attribute.h"
#include "core/text_search.h"

namespace quillfen {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Offsets into the whole text. In `<body bgcolor="red">` at offset 0, spaceStart is 5, nameStart
// 6, nameEnd 13, valueStart 14 and end 19.
struct Attribute {
    std::size_t spaceStart;  // the white space before the name
    std::size_t nameStart;
    std::size_t nameEnd;
    std::size_t end;  // after the value, or the name when it has none
    bool hasValue;
    std::size_t valueStart;  // the value as written, quotes included
};

struct StartTag {
    std::size_t start;
    std::size_t nameEnd;
    std::size_t end;  // after the closing '>'
    std::vector<Attribute> attributes;
};

// The attributes from `pos` to the tag's '>'; nothing when the tag does not
// end (an open quote, or the end of the text).
std::optional<StartTag> ReadAttributes(std::string_view text, std::size_t start, std::size_t pos) {
    StartTag tag{start, pos, 0, {}};
    const std::size_t n = text.size();
    while (true) {
        // Taken anew on each pass, so a '/' skipped before belongs to no attribute and stays when
        // the attribute is removed. It equals nameStart when no white space comes first.
        const std::size_t spaceStart = pos;
        while (pos < n && IsSpace(text[pos])) {
            ++pos;
        }
        if (pos >= n) {
            return std::nullopt;
        }
        if (text[pos] == '>') {
            tag.end = pos + 1;
            return tag;
        }
        if (text[pos] == '/') {
            ++pos;
            continue;
        }
        Attribute attribute{spaceStart, pos, pos, pos, false, pos};
        while (pos < n && !IsSpace(text[pos]) && text[pos] != '>' && text[pos] != '/' &&
               text[pos] != '=') {
            ++pos;
        }
        attribute.nameEnd = attribute.end = pos;
        // Looks ahead without moving `pos`: when no '=' follows, the white space is left to be the
        // next attribute's spaceStart.
        std::size_t after = pos;
        while (after < n && IsSpace(text[after])) {
            ++after;
        }
        if (after < n && text[after] == '=') {
            ++after;
            while (after < n && IsSpace(text[after])) {
                ++after;
            }
            if (after >= n) {
                return std::nullopt;
            }
            attribute.hasValue = true;
            attribute.valueStart = after;
            if (text[after] == '"' || text[after] == '\'') {
                // Only the same quote ends the value, so a '>' or the other kind of quote inside
                // it does not end the tag.
                const std::size_t close = text.find(text[after], after + 1);
                if (close == std::string_view::npos) {
                    return std::nullopt;
                }
                pos = close + 1;
            } else {
                pos = after;
                // A '/' is part of an unquoted value, unlike between attributes. In `bgcolor=>`
                // the value is present but empty, with valueStart equal to end.
                while (pos < n && !IsSpace(text[pos]) && text[pos] != '>') {
                    ++pos;
                }
            }
            attribute.end = pos;
        }
        if (attribute.nameEnd == attribute.nameStart && !attribute.hasValue) {
            ++pos;  // a stray character such as a lone '='
            continue;
        }
        tag.attributes.push_back(attribute);
    }
}

// The first "<body" followed by white space, '/' or '>' outside comments.
std::optional<StartTag> FindBodyTag(std::string_view text) {
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        if (text.substr(pos, 4) == "<!--") {
            const std::size_t close = text.find("-->", pos + 4);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            pos = close + 3;
            continue;
        }
        const std::size_t nameEnd = pos + 5;
        // The bound check makes text[nameEnd] readable, and the character there must end the name,
        // so `<bodyx>` is passed over.
        if (nameEnd < text.size() && EqualNoCase(text.substr(pos + 1, 4), "body") &&
            (IsSpace(text[nameEnd]) || text[nameEnd] == '/' || text[nameEnd] == '>')) {
            // The first match decides: if that tag does not end, no later one is tried.
            return ReadAttributes(text, pos, nameEnd);
        }
        ++pos;
    }
    return std::nullopt;
}

bool IsBackground(std::string_view text, const Attribute& attribute) {
    return EqualNoCase(text.substr(attribute.nameStart, attribute.nameEnd - attribute.nameStart),
                       "bgcolor");
}

std::string_view ValueOf(std::string_view text, const Attribute& attribute) {
    if (!attribute.hasValue) {
        return {};
    }
    std::string_view value =
        text.substr(attribute.valueStart, attribute.end - attribute.valueStart);
    // ReadAttributes accepts an opening quote only with its closing one, so a value that starts
    // with a quote has at least two characters and the subtraction cannot wrap.
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

std::optional<std::string> BodyBackground(std::string_view text) {
    const std::optional<StartTag> tag = FindBodyTag(text);
    if (!tag) {
        return std::nullopt;
    }
    // The first BGCOLOR counts, the same one BodyBackgroundRewrite gives a new value.
    for (const Attribute& attribute : tag->attributes) {
        if (IsBackground(text, attribute)) {
            return AttributeValueText(ValueOf(text, attribute));
        }
    }
    return std::string();
}

std::optional<TagRewrite> BodyBackgroundRewrite(std::string_view text, std::string_view colour) {
    const std::optional<StartTag> tag = FindBodyTag(text);
    if (!tag) {
        return std::nullopt;
    }
    const std::string quoted = "\"" + AttributeText(colour) + "\"";
    // The pieces of the tag that change, in order: [from, to) becomes `with`.
    struct Change {
        std::size_t from;
        std::size_t to;
        std::string with;
    };
    std::vector<Change> changes;
    bool found = false;
    for (const Attribute& attribute : tag->attributes) {
        if (!IsBackground(text, attribute)) {
            continue;
        }
        found = true;
        // No break here, unlike below: removal goes on through every BGCOLOR, while setting a
        // colour touches the first and leaves later duplicates alone.
        if (colour.empty()) {
            changes.push_back({attribute.spaceStart, attribute.end, {}});
            continue;
        }
        if (!attribute.hasValue) {
            // An empty range is an insertion: the value goes right after the bare name.
            changes.push_back({attribute.nameEnd, attribute.nameEnd, "=" + quoted});
        } else if (text.substr(attribute.valueStart, attribute.end - attribute.valueStart) !=
                   quoted) {
            // The comparison includes the quotes, so an unquoted value is rewritten even when its
            // colour is the same.
            changes.push_back({attribute.valueStart, attribute.end, quoted});
        }
        break;
    }
    if (!found && !colour.empty()) {
        changes.push_back({tag->nameEnd, tag->nameEnd, " BGCOLOR=" + quoted});
    }
    // Reached when the value is already as wanted, or when the colour is empty and there is no
    // BGCOLOR to remove.
    if (changes.empty()) {
        return std::nullopt;
    }
    TagRewrite rewrite{tag->start, tag->end - tag->start, {}};
    // The text before `kept` has been dealt with. The changes must be in ascending order without
    // overlap, or `change.from - kept` would wrap; reading the attributes from left to right
    // ensures it.
    std::size_t kept = tag->start;
    for (const Change& change : changes) {
        rewrite.tag.append(text.substr(kept, change.from - kept));
        rewrite.tag += change.with;
        kept = change.to;
    }
    rewrite.tag.append(text.substr(kept, tag->end - kept));
    return rewrite;
}

void SetBodyBackground(EditorBuffer& buffer, std::string_view colour) {
    const std::optional<TagRewrite> rewrite = BodyBackgroundRewrite(buffer.TextView(), colour);
    if (!rewrite) {
        return;
    }
    // Read before the splice, which may move the selection. The detour below goes to start + 1,
    // which is never 0, so the caret really moves even when the tag opens the page.
    const bool atStart = buffer.SelStart() == 0 && buffer.SelLength() == 0;
    buffer.SpliceText(static_cast<Pos>(rewrite->start), static_cast<Pos>(rewrite->length),
                      rewrite->tag);
    // A splice from the very start of the page raises no selection change,
    // which is what marks the page changed: the caret goes to the tag and back.
    if (atStart && buffer.SetSelStart(static_cast<Pos>(rewrite->start + 1))) {
        (void)buffer.SetSelStart(0);
    }
}

}  // namespace quillfen
