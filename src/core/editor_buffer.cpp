#include "core/editor_buffer.h"

#include <utility>

#include "core/atomic_writer.h"

namespace quillfen {

void EditorBuffer::SetFormat(const PageFormat& format) {
    // Text undone back from before would be written in the wrong encoding.
    if (format.encoding != format_.encoding) {
        ForgetHistory();
    }
    format_ = format;
    FormatChanged();
}

std::optional<std::string> EditorBuffer::PageBytes() const {
    return EncodePage(TextView(), format_.encoding);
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
    SetText(*text);
    SetFormat({encoding, format_.lineEnd});
    return true;
}

IoResult EditorBuffer::ReadPage(const std::string& path, OpenedPage& page,
                                std::uint64_t maxBytes) const {
    std::string bytes;
    IoResult result = ReadFileBytes(path, bytes, maxBytes);
    if (!result) {
        return result;
    }
    OpenedPage opened = OpenPage(std::move(bytes));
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
