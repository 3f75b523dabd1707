/*
 * Writes a copy of the page into a private cache folder for the browser, with a base tag so that
 * relative links resolve from the page's real folder. BaseTagFor builds the tag, BasePlace picks
 * the offset, and WritePreviewFile splices it into the copy.
 */
#include "core/preview_file.h"

#include <cctype>
#include <cstring>

#include "core/atomic_writer.h"
#include "core/page_paths.h"
#include "core/text_search.h"

namespace quillfen {
namespace {

constexpr char kFolder[] = "/preview";
constexpr char kFileName[] = "/temp1.html";
// The offset of the first tag `<name ...>` (any letter case), npos when none.
std::size_t FindTag(std::string_view text, std::string_view name) {
    // A match counts only where the tag name ends, so a search for the head tag steps over a
    // header tag, whose next character is e.
    for (std::size_t at = FindNoCase(text, name); at != std::string_view::npos;
         at = FindNoCase(text, name, at + 1)) {
        const std::size_t after = at + name.size();
        // A name cut off by the end of the text is no tag, and no later match could fit.
        if (after == text.size()) {
            return std::string_view::npos;
        }
        const char next = text[after];
        if (next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' ||
            next == '\n' || next == '\f') {
            return at;
        }
    }
    return std::string_view::npos;
}

std::string PercentEncoded(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || std::strchr("/-._~", c) != nullptr) {
            encoded += c;
        } else {
            // The high and low four bits give the two digits: a space, byte 0x20, becomes %20.
            encoded.append({'%', kHex[byte >> 4], kHex[byte & 15]});
        }
    }
    return encoded;
}

}  // namespace

std::string BaseTagFor(const std::string& pageFile) {
    std::string folder = PageFolder(pageFile);
    if (folder.empty()) {
        return {};
    }
    // The root folder already ends in a slash; without one, the browser would drop the last folder
    // name when resolving links.
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return "<BASE HREF=\"file://" + PercentEncoded(folder) + "\">";
}

std::size_t BasePlace(std::string_view text) {
    if (FindTag(text, "<base") != std::string_view::npos) {
        return std::string_view::npos;
    }
    const std::size_t head = FindTag(text, "<head");
    if (head == std::string_view::npos) {
        return 0;
    }
    // With plain html and head tags opening the text, head starts at 6 and closes at 11, so the
    // result is 12.
    const std::size_t end = text.find('>', head);
    return end == std::string_view::npos ? text.size() : end + 1;
}

IoResult WritePreviewFile(std::string_view text, const std::string& cacheRoot,
                          std::string& writtenPath, const std::string& pageFile) {
    const std::string folder = cacheRoot + kFolder;
    writtenPath = folder + kFileName;
    if (IoResult made = MakePrivateFolder(folder); !made) {
        return made;
    }
    const std::string base = BaseTagFor(pageFile);
    // Here npos means that nothing is inserted, either because the page is unnamed or because it
    // has its own base tag.
    const std::size_t place = base.empty() ? std::string_view::npos : BasePlace(text);
    std::string content;
    content.reserve(text.size() + base.size() + 2);
    if (place == std::string_view::npos) {
        content.append(text);
    } else {
        content.append(text.substr(0, place)).append(base).append(text.substr(place));
    }
    content.append("\r\n");
    // A link or another name planted at the preview file's place is replaced,
    // never written through.
    return WriteFileAtomic(writtenPath, content, {.replaceName = true, .newFileMode = 0600});
}

}  // namespace quillfen
