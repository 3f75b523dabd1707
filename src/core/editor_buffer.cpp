#include "core/editor_buffer.h"

#include <algorithm>

namespace quillfen {

namespace {

Pos EndAfterSplice(Pos end, bool isStart, Pos at, Pos removed, Pos inserted) {
    if (end < at || (end == at && (removed > 0 || !isStart))) {
        return end;
    }
    if (end >= at + removed) {
        return end + inserted - removed;
    }
    return at + std::min(end - at, inserted);
}

}  // namespace

SelectionSpan SpanAfterSplice(SelectionSpan span, Pos at, Pos removed, Pos inserted) {
    const Pos from = EndAfterSplice(span.from, true, at, removed, inserted);
    // A caret is one place: it moves as a beginning does.
    const Pos to =
        span.to == span.from ? from : EndAfterSplice(span.to, false, at, removed, inserted);
    return {from, to};
}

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
