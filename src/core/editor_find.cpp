#include "core/editor_find.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <utility>

namespace quillfen {
namespace {

void Select(EditorBuffer& editor, const TextMatch& match, Pos offset) {
    // Positions inside the text: neither can be refused.
    static_cast<void>(editor.SetSelStart(match.start + offset));
    static_cast<void>(editor.SetSelLength(match.length));
}

// The scope's part of the page and where it starts; the scope kept inside
// the page.
std::pair<std::string_view, Pos> InScope(std::string_view page, std::optional<FindScope> scope) {
    if (!scope) {
        return {page, 0};
    }
    const Pos size = static_cast<Pos>(page.size());
    const Pos start = std::clamp<Pos>(scope->start, 0, size);
    const Pos end = std::clamp<Pos>(scope->end, start, size);
    return {page.substr(std::size_t(start), std::size_t(end - start)), start};
}

}  // namespace

FindOutcome FindInEditor(EditorBuffer& editor, const TextQuery& query, bool forward,
                         std::optional<FindScope> scope) {
    const auto [text, offset] = InScope(editor.TextView(), scope);
    const Pos size = static_cast<Pos>(text.size());
    // The selection as the scope sees it: a part outside it counts as its
    // nearer edge.
    Pos selStart = std::clamp<Pos>(editor.SelStart() - offset, 0, size);
    Pos selEnd = std::clamp<Pos>(editor.SelStart() + editor.SelLength() - offset, 0, size);
    if (scope && size > 0 && selStart == 0 && selEnd == size) {
        // The scope itself selected: nothing of it searched yet.
        selStart = selEnd = forward ? 0 : size;
    }
    const Pos start = selStart;
    const Pos length = selEnd - selStart;
    bool wrapped = false;
    std::optional<TextMatch> match;
    if (forward) {
        match = query.NextWrapping(text, start + length, &wrapped);
        // An empty match where the caret already stands would be found again
        // and again; at the end of the text the search goes on from the start.
        if (match && length == 0 && match->length == 0 && match->start == start) {
            match = query.NextWrapping(text, NextCharacter(text, start), &wrapped);
        }
    } else {
        match = query.PreviousWrapping(text, start, &wrapped);
    }
    if (!match) {
        return FindOutcome::NotFound;
    }
    Select(editor, *match, offset);
    return wrapped ? FindOutcome::FoundAfterWrapping : FindOutcome::Found;
}

FindOutcome ReplaceInEditor(EditorBuffer& editor, const TextQuery& query,
                            std::string_view replacement, bool* replaced,
                            std::optional<FindScope> scope) {
    const auto [text, offset] = InScope(editor.TextView(), scope);
    const TextMatch selected{editor.SelStart() - offset, editor.SelLength()};
    const bool match = selected.start >= 0 &&
                       selected.start + selected.length <= static_cast<Pos>(text.size()) &&
                       query.At(text, selected.start) == selected;
    if (match) {
        const Pos before = editor.Length();
        const std::string expanded = query.Expand(replacement, text, selected);
        editor.SetSelText(expanded);
        if (scope) {
            // The scope grows or shrinks with the replacement.
            scope->end += editor.Length() - before;
        }
    }
    if (replaced != nullptr) {
        *replaced = match;
    }
    return FindInEditor(editor, query, true, scope);
}

Pos ReplaceAllNeeds(const ReplacePlan& plan, Pos size) {
    const Pos newSize = size - plan.length + plan.newLength;
    return plan.newLength + 2 * (size + newSize) + plan.length + plan.newLength +
           2 * PieceListBytes(plan);
}

ReplaceAllOutcome ReplaceAllInEditor(EditorBuffer& editor, const TextQuery& query,
                                     std::string_view replacement, const ReplaceRoom& room,
                                     std::optional<FindScope> scope) {
    const auto [text, offset] = InScope(editor.TextView(), scope);
    // The whole page grows, what is outside the scope included.
    const auto size = static_cast<Pos>(editor.Length());
    const auto check = [&, size](const ReplacePlan& plan) {
        if (size - plan.length > room.longest - plan.newLength) {
            return ReplaceRefusal::TooLong;
        }
        return ReplaceAllNeeds(plan, size) > room.memory ? ReplaceRefusal::NoMemory
                                                         : ReplaceRefusal::None;
    };
    Replacement change;
    try {
        change = query.ReplaceAll(text, replacement,
                                  std::clamp<Pos>(editor.SelStart() - offset, 0, Pos(text.size())),
                                  check);
    } catch (const std::bad_alloc&) {
        return {0, ReplaceRefusal::NoMemory};
    }
    if (change.count == 0) {
        return {0, change.refused};
    }
    if (change.pieces.empty()) {
        editor.SpliceText(change.start + offset, change.length, change.text);
    } else {
        editor.SplicePieces(change.start + offset, change.length, change.pieces, change.text);
    }
    static_cast<void>(editor.SetSelStart(change.caret + offset));
    return {change.count, ReplaceRefusal::None};
}

}  // namespace quillfen
