#include "core/page_format.h"

#include <optional>
#include <utility>

#include "core/encoding_detect.h"

namespace quillfen {

OpenedPage OpenPage(std::string bytes) {
    PageFormat format{DetectEncoding(bytes), DetectLineEnd(bytes)};
    for (const Encoding encoding : {format.encoding, Encoding::Windows1252}) {
        if (encoding == Encoding::Utf8) {
            break;
        }
        if (std::optional<std::string> text = DecodePage(bytes, encoding)) {
            format.encoding = encoding;
            // A wide encoding's line end is not its bytes: read it in the text.
            if (IsWideEncoding(encoding)) {
                format.lineEnd = DetectLineEnd(*text);
            }
            return {std::move(*text), format};
        }
    }
    // Kept as its bytes: any byte that is not UTF-8 shows as a byte marker.
    format.encoding = Encoding::Utf8;
    return {std::move(bytes), format};
}

}  // namespace quillfen
