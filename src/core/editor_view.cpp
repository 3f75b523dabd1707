/*
 * Runs the registered key and selection handlers synchronously, in the order they were added.
 */
#include "core/editor_view.h"

namespace quillfen {

void EditorView::RaiseKeyDown() const {
    for (const auto& handler : keyDownHandlers_) {
        handler();
    }
}

void EditorView::RaiseSelChange() const {
    for (const auto& handler : selChangeHandlers_) {
        handler();
    }
}

}  // namespace quillfen
