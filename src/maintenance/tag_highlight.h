#pragma once

#include "core/editor_buffer.h"

namespace quillfen {

// Links a tag scan to the next key press in the editor, which turns the text
// black again. One instance for the run, owned by the main window.
struct TagHighlightState {
    bool TagsHighlighted = false;
};

// Colours every tag bright blue: each run from a "<" to the first ">" after
// it, the next run searched after that ">". Text outside the runs keeps its
// colour; the user's selection is the same afterwards. The selection visits
// the last run on the way, as a caret-driven scan would, so SelChange is
// raised exactly when such a scan would have moved the selection.
void HighlightTags(EditorBuffer& buffer, TagHighlightState& state);

// Tools > Scan Document.
inline void ScanDocument(EditorBuffer& buffer, TagHighlightState& state) {
    HighlightTags(buffer, state);
}

// The editor's key-down step after a scan: the first key turns the whole text
// black (selecting it all and back again) and clears TagsHighlighted; later
// keys do nothing until the next scan.
void ResetTagHighlight(EditorBuffer& buffer, TagHighlightState& state);

}  // namespace quillfen
