#include "core/editor_page.h"

#include <utility>

#include "core/atomic_writer.h"
#include "core/page_encoding.h"

namespace quillfen {

void EditorPage::SetFormat(const PageFormat& format) {
    // Text undone back from before would be written in the wrong encoding.
    if (format.encoding != format_.encoding) {
        ClearUndoHistory();
    }
    format_ = format;
    FormatChanged();
}

std::optional<std::string> EditorPage::PageBytes() const {
    return EncodePage(TextView(), format_.encoding);
}

std::string_view EditorPage::PageBytesView(std::string& encoded) const {
    if (format_.encoding != Encoding::Utf8) {
        if (std::optional<std::string> bytes = PageBytes()) {
            encoded = std::move(*bytes);
            return encoded;
        }
    }
    return TextView();
}

IoResult EditorPage::ReadPage(const std::string& path, OpenedPage& page,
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

IoResult EditorPage::WritePage(const std::string& path) const {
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

}  // namespace quillfen
