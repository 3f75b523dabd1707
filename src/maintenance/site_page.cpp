/*
 * Turns a site page's bytes into an OpenedPage: ReadSitePage fetches the file and hands its bytes
 * to OpenSitePage, which turns away bytes that hold a NUL before OpenPage gets to decode them.
 */
#include "maintenance/site_page.h"

#include <cstring>

#include "core/file_io.h"

namespace quillfen {

std::optional<OpenedPage> ReadSitePage(const std::string& path, std::string& reason) {
    std::string bytes;
    if (const IoResult read = ReadFileBytes(path, bytes); !read) {
        reason = read.reason;
        return std::nullopt;
    }
    return OpenSitePage(std::move(bytes), reason);
}

std::optional<OpenedPage> OpenSitePage(std::string bytes, std::string& reason) {
    if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) {
        reason = kNotText;
        return std::nullopt;
    }
    return OpenPage(std::move(bytes));
}

}  // namespace quillfen
