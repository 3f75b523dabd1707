/*
 * Converts between a page's text, held as UTF-8, and the bytes it has on disk, and works out where
 * a selection lands when part of the text is replaced. Saving and reinterpreting both encode the
 * text by format_, while ReadPage hands back an opened page and leaves format_ and the text alone.
 * Text, caret and undo history are reached through virtual calls, so a subclass supplies the
 * storage.
 */
#include "core/editor_buffer.h"

#include <algorithm>
#include <utility>

#include "core/atomic_writer.h"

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

void EditorBuffer::SetFormat(const PageFormat& format) {
    // Text undone back from before would be written in the wrong encoding.
    if (format.encoding != format_.encoding) {
        ClearUndoHistory();
    }
    format_ = format;
    FormatChanged();
}

std::optional<std::string> EditorBuffer::PageBytes() const {
    return EncodePage(TextView(), format_.encoding);
}

std::string_view EditorBuffer::PageBytesView(std::string& encoded) const {
    if (format_.encoding != Encoding::Utf8) {
        if (std::optional<std::string> bytes = PageBytes()) {
            encoded = std::move(*bytes);
            return encoded;
        }
    }
    return TextView();
}

bool EditorBuffer::Reinterpret(Encoding encoding) {
    if (encoding == format_.encoding) {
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
    // The line number is taken before this, as SetText sends the caret to 0. SetFormat comes
    // after, so that the history it clears includes this change of text.
    SetText(*text);
    SetFormat({encoding, format_.lineEnd});
    return SetSelStart(static_cast<Pos>(LineStartOf(TextView(), line)));
}

IoResult EditorBuffer::ReadPage(const std::string& path, OpenedPage& page,
                                std::uint64_t maxBytes) const {
    std::string bytes;
    IoResult result = ReadFileBytes(path, bytes, maxBytes);
    if (!result) {
        return result;
    }
    OpenedPage opened = OpenPage(std::move(bytes));
    // Decoding can lengthen the text: an accented letter that is one byte in Windows-1252 takes
    // two in UTF-8. `page` is assigned only once both sizes fit.
    if (IoResult fits = CheckFileSize(opened.text.size(), maxBytes); !fits) {
        return fits;
    }
    page = std::move(opened);
    return result;
}

IoResult EditorBuffer::WritePage(const std::string& path) const {
    if (format_.encoding == Encoding::Utf8) {
        return WriteFileAtomic(path, TextView());
    }
    const std::optional<std::string> bytes = PageBytes();
    if (!bytes) {
        return IoResult::Failure("This system cannot write text in " +
                                 std::string(EncodingName(format_.encoding)) + ".");
    }
    return WriteFileAtomic(path, *bytes);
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
