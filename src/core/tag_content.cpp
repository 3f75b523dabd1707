#include "core/tag_content.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/insert_markup.h"
#include "core/line_ends.h"
#include "core/text_search.h"

namespace quillfen {
namespace {

// Offset of the first occurrence of `needle` at or after `from`, ignoring the
// case of ASCII letters.
std::optional<std::size_t> Find(std::string_view text, std::string_view needle,
                                std::size_t from = 0) {
    const std::size_t found = FindNoCase(text, needle, from);
    if (found == std::string_view::npos) {
        return std::nullopt;
    }
    return found;
}

// The same in the text where the editor keeps it, in two pieces: reading it
// so moves none of it, and the next key at the caret costs what it did.
std::optional<std::size_t> Find(const TextPieces& text, std::string_view needle,
                                std::size_t from = 0) {
    const std::string_view first = text.first;
    if (from < first.size()) {
        if (const auto found = Find(first, needle, from)) {
            return found;
        }
        if (!text.second.empty() && needle.size() > 1) {
            // A match that the join between the pieces cuts in two starts in
            // the first piece's last needle.size() - 1 bytes.
            const std::size_t start =
                std::max(from, first.size() - std::min(first.size(), needle.size() - 1));
            std::string join(first.substr(start));
            join.append(text.second.substr(0, needle.size() - 1));
            if (const auto found = Find(join, needle)) {
                return start + *found;
            }
        }
        from = first.size();
    }
    if (const auto found = Find(text.second, needle, from - first.size())) {
        return first.size() + *found;
    }
    return std::nullopt;
}

// Whether the `length` bytes at `at` of the text in two pieces are `bytes`.
bool Holds(const TextPieces& text, std::size_t at, std::size_t length, std::string_view bytes) {
    if (length != bytes.size()) {
        return false;
    }
    const std::string_view first = text.first;
    const std::size_t inFirst = at < first.size() ? std::min(length, first.size() - at) : 0;
    if (first.substr(std::min(at, first.size()), inFirst) != bytes.substr(0, inFirst)) {
        return false;
    }
    // The rest, if any, starts where the second piece does or after it.
    const std::size_t rest = length - inFirst;
    return rest == 0 ||
           text.second.substr(at + inFirst - first.size(), rest) == bytes.substr(inFirst);
}

struct TagPair {
    std::string open;
    std::string close;
};

TagPair TagsFor(std::string_view tagName) {
    std::string open = "<";
    open.append(tagName).append(">");
    std::string close = "</";
    close.append(tagName).append(">");
    return {std::move(open), std::move(close)};
}

// Where the first opening tag is, and the first closing tag after it (or the
// first closing tag anywhere when there is no opening tag).
struct Located {
    std::optional<std::size_t> open;
    std::optional<std::size_t> close;
    bool Both() const { return open && close; }
};

Located Locate(const TextPieces& text, const TagPair& tags) {
    Located at;
    at.open = Find(text, tags.open);
    at.close = Find(text, tags.close, at.open ? *at.open + tags.open.size() : 0);
    return at;
}

bool IsAddress(std::string_view tagName) {
    return EqualNoCase(tagName, "address");
}

// Adds what is missing of the ADDRESS element, so that the next search finds
// both tags, and leaves the caret and the selection on the text they were on.
// Returns where it went; none when there is nowhere to put it.
std::optional<Pos> RepairAddress(EditorBuffer& buffer, const Located& at, std::size_t openLength) {
    Pos caret = 0;  // where the missing part goes
    std::string_view insert;
    if (at.close) {
        caret = static_cast<Pos>(*at.close);
        insert = "<ADDRESS> ";
    } else if (at.open) {
        caret = static_cast<Pos>(*at.open + openLength);
        insert = "</ADDRESS> ";
    } else {
        const auto body = Find(buffer.TextInPlace(), "</body>");
        if (!body) {
            return std::nullopt;
        }
        caret = static_cast<Pos>(*body);
        insert = "<ADDRESS> </ADDRESS>\r\n";
    }
    if (buffer.SelStart() != 0 || buffer.SelLength() != 0) {
        // In place, which keeps the view as well; it marks the document
        // changed as moving the caret there and back would.
        buffer.SpliceText(caret, 0, MarkupInLineEnd(insert, buffer.Format().lineEnd));
        return caret;
    }
    // From the very start (as after New or Open) the caret goes there and
    // back: a splice would not mark the document changed from there, and
    // adding the element always does.
    if (!buffer.SetSelStart(caret)) {
        return std::nullopt;
    }
    InsertMarkup(buffer, insert);
    // Never fails: the start is no negative place.
    static_cast<void>(buffer.SetSelStart(0));
    return caret;
}

}  // namespace

std::string GetTagContent(const EditorBuffer& buffer, std::string_view tagName) {
    const std::string_view text = buffer.TextView();
    const TagPair tags = TagsFor(tagName);
    const Located at = Locate({text, {}}, tags);
    if (!at.Both()) {
        return {};
    }
    const std::size_t begin = *at.open + tags.open.size();
    const std::size_t end = *at.close;
    std::string content;
    content.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] == '\r' && i + 1 < end && text[i + 1] == '\n') {
            content.push_back(' ');
            ++i;
        } else {
            content.push_back(text[i]);
        }
    }
    return content;
}

std::optional<Pos> SetTagContent(EditorBuffer& buffer, std::string_view tagName,
                                 std::string_view content) {
    const TagPair tags = TagsFor(tagName);
    // A repair inserts text holding the missing tags and keeps the present one
    // where it was, so the search after it finds both: at most one repair.
    Located at = Locate(buffer.TextInPlace(), tags);
    std::optional<Pos> repaired;
    while (!at.Both()) {
        if (!IsAddress(tagName)) {
            return repaired;
        }
        repaired = RepairAddress(buffer, at, tags.open.size());
        if (!repaired) {
            return std::nullopt;
        }
        at = Locate(buffer.TextInPlace(), tags);
    }
    // The whole text is assigned, but only the old content is rewritten and
    // the user's place is kept.
    const std::size_t keepHead = *at.open + tags.open.size();
    const std::size_t oldLength = *at.close - keepHead;
    if (Holds(buffer.TextInPlace(), keepHead, oldLength, content)) {
        // The element holds the content already, as the address line does
        // at every save of the day: no byte is rewritten, which would move
        // the editor's room for typing there and back, and the text counts
        // as assigned all the same (every byte black, the caret notified).
        buffer.SpliceText(static_cast<Pos>(keepHead), 0, {});
        return repaired;
    }
    // The content is copied first: it may be a view into the document itself.
    buffer.SpliceText(static_cast<Pos>(keepHead), static_cast<Pos>(oldLength),
                      std::string(content));
    return repaired ? std::min(*repaired, static_cast<Pos>(keepHead)) : static_cast<Pos>(keepHead);
}

}  // namespace quillfen
