#include "core/editor_buffer.h"

#include <algorithm>

#include "core/line_ends.h"
#include "core/page_encoding.h"

namespace quillfen {

namespace {

// With 4 bytes at 10 replaced by 2, an end at 8 stays, 14 becomes 12, and 13, inside the replaced
// bytes, becomes 10 + min(3, 2) = 12.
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

// For a caret at 5 with 3 bytes inserted there, the two ends worked out apart would be 8 and 5,
// the wrong way round, so `to` copies `from`.
SelectionSpan SpanAfterSplice(SelectionSpan span, Pos at, Pos removed, Pos inserted) {
    const Pos from = EndAfterSplice(span.from, true, at, removed, inserted);
    // A caret is one place: it moves as a beginning does.
    const Pos to =
        span.to == span.from ? from : EndAfterSplice(span.to, false, at, removed, inserted);
    return {from, to};
}

bool EditorBuffer::Reinterpret(Encoding encoding) {
    if (encoding == Format().encoding) {
        return true;
    }
    const std::optional<std::string> bytes = PageBytes();
    if (!bytes) {
        return false;
    }
    std::optional<std::string> text = DecodePage(*bytes, encoding);
    if (!text) {
        return false;
    }
    // The caret goes to the start of its line: line ends are ASCII in every
    // encoding, so the page has the same lines either way.
    const std::size_t line = LineNumberAt(TextView(), static_cast<std::size_t>(SelStart()));
    SetText(*text);
    SetFormat({encoding, Format().lineEnd});
    return SetSelStart(static_cast<Pos>(LineStartOf(TextView(), line)));
}

}  // namespace quillfen
