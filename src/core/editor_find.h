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

// Replaces every match in the page in one change of the text and returns how
// many there were. The caret keeps its place in the text around the
// matches, or goes to the end of a replacement when it stood inside a match.
// A page that would grow past `longest` bytes is left as it is, with 0
// returned and `tooLong` set.
Pos ReplaceAllInEditor(EditorBuffer& editor, const TextQuery& query, std::string_view replacement,
                       Pos longest = TextQuery::kAnywhere, bool* tooLong = nullptr,
                       std::optional<FindScope> scope = std::nullopt);

}  // namespace quillfen
