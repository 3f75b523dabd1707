/*
 * Runs a text query against the editor's page and turns the result into a selection or a change of
 * text. The selection is the only state kept between steps: a search starts from it and leaves its
 * match selected, which is what a later replace checks and overwrites. Replacing everything goes
 * round the selection and splices the text once.
 */
#include "core/editor_find.h"

#include <optional>
#include <string>

namespace quillfen {
namespace {

void Select(EditorBuffer& editor, const TextMatch& match) {
    // Positions inside the text: neither can be refused.
    static_cast<void>(editor.SetSelStart(match.start));
    static_cast<void>(editor.SetSelLength(match.length));
}

}  // namespace

FindOutcome FindInEditor(EditorBuffer& editor, const TextQuery& query, bool forward) {
    const std::string_view text = editor.TextView();
    const Pos start = editor.SelStart();
    const Pos length = editor.SelLength();
    bool wrapped = false;
    std::optional<TextMatch> match;
    if (forward) {
        // Searching from the end of the selection passes over the match already selected: with
        // bytes 4 to 7 selected, it starts at 7.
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
    Select(editor, *match);
    return wrapped ? FindOutcome::FoundAfterWrapping : FindOutcome::Found;
}

FindOutcome ReplaceInEditor(EditorBuffer& editor, const TextQuery& query,
                            std::string_view replacement, bool* replaced) {
    const std::string_view text = editor.TextView();
    const TextMatch selected{editor.SelStart(), editor.SelLength()};
    // No match at the selection compares unequal too, so the call then only searches.
    const bool match = query.At(text, selected.start) == selected;
    if (match) {
        // Expanded into its own string before the edit, since `text` is a view that SetSelText
        // makes invalid.
        const std::string expanded = query.Expand(replacement, text, selected);
        editor.SetSelText(expanded);
    }
    if (replaced != nullptr) {
        *replaced = match;
    }
    // The caret now stands after the new text, so replacing "a" by "aa" does not find its own
    // output next.
    return FindInEditor(editor, query, true);
}

Pos ReplaceAllInEditor(EditorBuffer& editor, const TextQuery& query, std::string_view replacement,
                       Pos longest, bool* tooLong) {
    const Replacement change =
        query.ReplaceAll(editor.TextView(), replacement, editor.SelStart(), longest);
    if (tooLong != nullptr) {
        *tooLong = change.tooLong;
    }
    if (change.count == 0) {
        return 0;
    }
    editor.SpliceText(change.start, change.length, change.text);
    // change.caret counts in the new text, so it is set after the splice and overrides the place
    // SpliceText chose.
    static_cast<void>(editor.SetSelStart(change.caret));
    return change.count;
}

}  // namespace quillfen
