#include "core/tag_content.h"

#include <optional>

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

Located Locate(std::string_view text, const TagPair& tags) {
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
// False when there is nowhere to put it.
bool RepairAddress(EditorBuffer& buffer, const Located& at, std::size_t openLength) {
    Pos caret = 0;  // where the missing part goes
    std::string_view insert;
    if (at.close) {
        caret = static_cast<Pos>(*at.close);
        insert = "<ADDRESS> ";
    } else if (at.open) {
        caret = static_cast<Pos>(*at.open + openLength);
        insert = "</ADDRESS> ";
    } else {
        const auto body = Find(buffer.TextView(), "</body>");
        if (!body) {
            return false;
        }
        caret = static_cast<Pos>(*body);
        insert = "<ADDRESS> </ADDRESS>\r\n";
    }
    if (buffer.SelStart() != 0 || buffer.SelLength() != 0) {
        // In place, which keeps the view as well; it marks the document
        // changed as moving the caret there and back would.
        buffer.SpliceText(caret, 0, MarkupInLineEnd(insert, buffer.Format().lineEnd));
        return true;
    }
    // From the very start (as after New or Open) the caret goes there and
    // back: a splice would not mark the document changed from there, and
    // adding the element always does.
    if (!buffer.SetSelStart(caret)) {
        return false;
    }
    InsertMarkup(buffer, insert);
    return buffer.SetSelStart(0);
}

}  // namespace

std::string GetTagContent(const EditorBuffer& buffer, std::string_view tagName) {
    const std::string_view text = buffer.TextView();
    const TagPair tags = TagsFor(tagName);
    const Located at = Locate(text, tags);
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

void SetTagContent(EditorBuffer& buffer, std::string_view tagName, std::string_view content) {
    const TagPair tags = TagsFor(tagName);
    // A repair inserts text holding the missing tags and keeps the present one
    // where it was, so the search after it finds both: at most one repair.
    Located at = Locate(buffer.TextView(), tags);
    while (!at.Both()) {
        if (!IsAddress(tagName) || !RepairAddress(buffer, at, tags.open.size())) {
            return;
        }
        at = Locate(buffer.TextView(), tags);
    }
    // The whole text is assigned, but only the old content is rewritten and
    // the user's place is kept. The content is copied first: it may be a view
    // into the document itself.
    const std::size_t keepHead = *at.open + tags.open.size();
    buffer.SpliceText(static_cast<Pos>(keepHead), static_cast<Pos>(*at.close - keepHead),
                      std::string(content));
}

}  // namespace quillfen
