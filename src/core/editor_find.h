#pragma once

#include <optional>
#include <string_view>

#include "core/editor_buffer.h"
#include "core/text_find.h"

namespace quillfen {

enum class FindOutcome { Found, FoundAfterWrapping, NotFound };

// The stretch [start, end) of the page a search keeps to, its edges taken
// for the text's own; the whole page when none is given.
struct FindScope {
    Pos start = 0;
    Pos end = 0;
};

// Selects the next match after the selection, or with `forward` false the
// last one before it, wrapping when the query asks for it. The selection
// stays when nothing is found.
FindOutcome FindInEditor(EditorBuffer& editor, const TextQuery& query, bool forward,
                         std::optional<FindScope> scope = std::nullopt);

// Replaces the selection when it is exactly a match (telling so in
// `replaced`), then selects the next match after it.
FindOutcome ReplaceInEditor(EditorBuffer& editor, const TextQuery& query,
                            std::string_view replacement, bool* replaced = nullptr,
                            std::optional<FindScope> scope = std::nullopt);

// How far Replace All may take the page: its longest text, and the bytes of
// memory it may take on the way.
struct ReplaceRoom {
    Pos longest = TextQuery::kAnywhere;
    Pos memory = TextQuery::kAnywhere;
};

struct ReplaceAllOutcome {
    Pos count = 0;
    ReplaceRefusal refused = ReplaceRefusal::None;
};

// The bytes Replace All takes at its peak to turn `plan`'s stretch of a page
// of `size` bytes into its new text: the new stretch itself, the editor's
// text and its styles in their old and new sizes while its buffer moves, the
// undo history's copies of the removed and inserted stretches, and the list
// of the matches with the editor's copy of it.
Pos ReplaceAllNeeds(const ReplacePlan& plan, Pos size);

// Replaces every match in the page in one change of the text and says how
// many there were. The caret keeps its place in the text around the
// matches, or goes to the end of a replacement when it stood inside a match.
// Only the matches inside `scope`, when given, are replaced. All or
// nothing: a search cut short, a page that would grow past `room.longest`
// bytes or a change that needs more than `room.memory`, and an allocation
// that fails on the way, leave the page as it is and say why.
ReplaceAllOutcome ReplaceAllInEditor(EditorBuffer& editor, const TextQuery& query,
                                     std::string_view replacement, const ReplaceRoom& room = {},
                                     std::optional<FindScope> scope = std::nullopt);

}  // namespace quillfen
