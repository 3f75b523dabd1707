#include "core/editor_buffer.h"

namespace quillfen {

void EditorBuffer::RaiseKeyDown() const {
    for (const auto& handler : keyDownHandlers_) {
        handler();
    }
}

void EditorBuffer::RaiseSelChange() const {
    for (const auto& handler : selChangeHandlers_) {
        handler();
    }
}

}  // namespace quillfen
