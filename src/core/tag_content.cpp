#include "core/tag_content.h"

#include <algorithm>
#include <optional>

#include "core/insert_markup.h"

namespace quillfen {
namespace {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Offset of the first occurrence of `needle` at or after `from`, ignoring the
// case of ASCII letters.
std::optional<std::size_t> FindNoCase(std::string_view text, std::string_view needle,
                                      std::size_t from = 0) {
    if (from > text.size()) {
        return std::nullopt;
    }
    const auto found =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(),
                    needle.end(), [](char a, char b) { return FoldCase(a) == FoldCase(b); });
    if (found == text.end() && !needle.empty()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - text.begin());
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
    at.open = FindNoCase(text, tags.open);
    at.close = FindNoCase(text, tags.close, at.open ? *at.open + tags.open.size() : 0);
    return at;
}

bool IsAddress(std::string_view tagName) {
    constexpr std::string_view kAddress = "address";
    return tagName.size() == kAddress.size() &&
           std::equal(tagName.begin(), tagName.end(), kAddress.begin(),
                      [](char a, char b) { return FoldCase(a) == b; });
}

// Adds what is missing of the ADDRESS element at the caret, so that the next
// search finds both tags. False when there is nowhere to put it.
bool RepairAddress(EditorBuffer& buffer, const Located& at, std::size_t openLength) {
    Pos caret = 0;
    std::string_view insert;
    if (at.close) {
        caret = static_cast<Pos>(*at.close);
        insert = "<ADDRESS> ";
    } else if (at.open) {
        caret = static_cast<Pos>(*at.open + openLength);
        insert = "</ADDRESS> ";
    } else {
        const auto body = FindNoCase(buffer.Text(), "</body>");
        if (!body) {
            return false;
        }
        caret = static_cast<Pos>(*body);
        insert = "<ADDRESS> </ADDRESS>\r\n";
    }
    if (!buffer.SetSelStart(caret)) {
        return false;
    }
    InsertMarkup(buffer, insert);
    return true;
}

}  // namespace

std::string GetTagContent(const EditorBuffer& buffer, std::string_view tagName) {
    const std::string text = buffer.Text();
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
    std::string text = buffer.Text();
    Located at = Locate(text, tags);
    while (!at.Both()) {
        if (!IsAddress(tagName) || !RepairAddress(buffer, at, tags.open.size())) {
            return;
        }
        text = buffer.Text();
        at = Locate(text, tags);
    }
    const std::size_t keepHead = *at.open + tags.open.size();
    std::string result;
    result.reserve(keepHead + content.size() + (text.size() - *at.close));
    result.append(text, 0, keepHead);
    result.append(content);
    result.append(text, *at.close, std::string::npos);
    buffer.SetText(result);
}

}  // namespace quillfen
