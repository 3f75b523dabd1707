#include "core/encoding_detect.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <memory>

#include "core/text_search.h"
#include "core/utf8_scan.h"

namespace quillfen {
namespace {

// Browsers look for the declaration in the first 1024 bytes.
constexpr std::size_t kDeclarationWindow = 1024;
// The detector needs a good sample, not a whole large page.
constexpr std::size_t kDetectorSample = 256 * 1024;
constexpr std::size_t kDetectorContext = 1024;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The label after "charset" and "=" in a META element's text, quoted or not.
std::optional<std::string_view> CharsetLabel(std::string_view tag) {
    for (std::size_t at = FindNoCase(tag, "charset"); at != std::string_view::npos;
         at = FindNoCase(tag, "charset", at + 1)) {
        // 7 is the length of "charset". Without an "=" after it the word is ordinary text, and the
        // search goes on.
        std::size_t i = at + 7;
        while (i < tag.size() && IsSpace(tag[i])) {
            ++i;
        }
        if (i >= tag.size() || tag[i] != '=') {
            continue;
        }
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) {
            ++i;
        }
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            ++i;
        }
        const std::size_t start = i;
        // In content="text/html; charset=iso-8859-1" the label has no opening quote of its own,
        // yet the quote that closes the attribute must end it.
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '"' && tag[i] != '\'' &&
               tag[i] != ';' && tag[i] != '>' && tag[i] != '/') {
            ++i;
        }
        if (i > start) {
            return tag.substr(start, i - start);
        }
    }
    return std::nullopt;
}

// Lets unique_ptr free the detector on each return path of DetectorGuess.
struct DetectorDeleter {
    void operator()(uchardet_t detector) const { uchardet_delete(detector); }
};

std::optional<Encoding> DetectorGuess(std::string_view page) {
    const std::unique_ptr<uchardet, DetectorDeleter> detector(uchardet_new());
    if (!detector) {
        return std::nullopt;
    }
    // From a little before the first byte outside ASCII: a large page may
    // start with a long stretch of markup that tells the detector nothing.
    const std::size_t first = AsciiRunEnd(page, 0);
    // With the first byte outside ASCII at 5000, the sample starts at 3976; at 1024 or lower it
    // starts at 0. substr cuts it at the end of the page.
    const std::string_view sample =
        page.substr(first > kDetectorContext ? first - kDetectorContext : 0, kDetectorSample);
    if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0) {
        return std::nullopt;
    }
    // The detector settles on its answer here, so this must come before the name is asked for.
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    if (name == nullptr || *name == '\0') {
        return std::nullopt;
    }
    // The name belongs to the detector, which lives until this call has returned.
    return EncodingFromLabel(name);
}

}  // namespace

std::optional<CharsetPlace> DeclaredCharsetPlace(std::string_view page) {
    const std::string_view top = page.substr(0, kDeclarationWindow);
    for (std::size_t at = FindNoCase(top, "<meta"); at != std::string_view::npos;
         at = FindNoCase(top, "<meta", at + 5)) {
        const std::size_t end = top.find('>', at);
        const std::string_view tag =
            top.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (const auto label = CharsetLabel(tag)) {
            // A page that can hold the declaration in ASCII is in no wide
            // encoding, whatever it says.
            if (const auto encoding = EncodingFromLabel(*label);
                encoding && !IsWideEncoding(*encoding)) {
                return CharsetPlace{static_cast<std::size_t>(label->data() - page.data()),
                                    label->size(), *encoding};
            }
        }
    }
    return std::nullopt;
}

std::optional<Encoding> DeclaredEncoding(std::string_view page) {
    if (const std::optional<CharsetPlace> place = DeclaredCharsetPlace(page)) {
        return place->encoding;
    }
    return std::nullopt;
}

Encoding DetectEncoding(std::string_view page) {
    using namespace std::string_view_literals;
    // The longer marks first: UTF-32LE's starts as UTF-16LE's does.
    struct Mark {
        std::string_view bytes;
        Encoding encoding;
    };
    static constexpr Mark kMarks[] = {
        {"\xFF\xFE\0\0"sv, Encoding::Utf32Le}, {"\0\0\xFE\xFF"sv, Encoding::Utf32Be},
        {"\xEF\xBB\xBF"sv, Encoding::Utf8},    {"\xFF\xFE"sv, Encoding::Utf16Le},
        {"\xFE\xFF"sv, Encoding::Utf16Be},
    };
    for (const Mark& mark : kMarks) {
        if (page.starts_with(mark.bytes)) {
            return mark.encoding;
        }
    }
    if (IsAscii(page)) {
        return DeclaredEncoding(page).value_or(Encoding::Utf8);
    }
    if (IsValidUtf8(page)) {
        return Encoding::Utf8;
    }
    if (const auto declared = DeclaredEncoding(page)) {
        return *declared;
    }
    return DetectorGuess(page).value_or(Encoding::Windows1252);
}

}  // namespace quillfen
