/*
 * Finds the element that an end tag typed at the caret would close, and builds that tag. The scan
 * goes forward from the start of the text and keeps a stack of open element names: start tags
 * push, end tags cut the stack back, and the top at the end is the answer.
 */
#include "maintenance/closing_tag.h"

#include <algorithm>
#include <vector>

#include "maintenance/markup_scan.h"

namespace quillfen {

std::optional<std::string> OpenElementAt(std::string_view text, Pos caret) {
    // A caret outside the text is moved to its nearest end. Cutting the text here makes a tag that
    // reaches over the caret look unfinished.
    const std::string_view page =
        text.substr(0, std::size_t(std::clamp<Pos>(caret, 0, Pos(text.size()))));
    std::vector<std::string_view> open;
    Pos i = 0;
    const auto size = static_cast<Pos>(page.size());
    while (i < size) {
        const std::size_t found = page.find('<', std::size_t(i));
        if (found == std::string_view::npos) {
            break;
        }
        i = static_cast<Pos>(found);
        switch (KindAt(page, i)) {
            case MarkupKind::Comment:
                i = SkipComment(page, i);
                continue;
            case MarkupKind::Declaration:
                i = SkipDeclaration(page, i);
                continue;
            case MarkupKind::Text:
                ++i;
                continue;
            case MarkupKind::Tag:
                // Leaves the switch only; the other cases go back to the loop.
                break;
        }
        const std::optional<MarkupTag> tag = ParseTag(page, i, size);
        if (!tag) {
            // Not ended before the caret: still being typed.
            break;
        }
        i = tag->end;
        if (tag->closing) {
            const auto match = std::find_if(open.rbegin(), open.rend(), [&](std::string_view name) {
                return SameName(name, tag->name);
            });
            if (match != open.rend()) {
                // The base of the reverse iterator after match points at the matched element
                // itself. With UL, LI, B open, an end tag for LI erases LI and B and leaves UL.
                open.erase(std::next(match).base(), open.end());
            }
        } else if (!tag->selfClosing && !IsVoidElement(tag->name)) {
            if (IsRawTextElement(tag->name)) {
                const Pos end = SkipRawText(page, i, tag->name);
                // Scanning resumes after the raw content, but the name is still pushed below, so
                // that an end tag met from there on can close it.
                if (end < size) {
                    i = end;
                } else {
                    // The caret is inside the script: its element is open.
                    open.push_back(tag->name);
                    break;
                }
            }
            open.push_back(tag->name);
        }
    }
    if (open.empty()) {
        return std::nullopt;
    }
    return std::string(open.back());
}

std::string ClosingTag(std::string_view name) {
    return "</" + std::string(name) + ">";
}

}  // namespace quillfen
