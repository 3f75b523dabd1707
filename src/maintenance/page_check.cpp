#include "maintenance/page_check.h"

#include <tidy.h>
#include <tidybuffio.h>

#include <array>
#include <climits>

#include "core/text_search.h"

namespace quillfen {
namespace {

struct EncodingName {
    std::string_view name;
    const char* tidy;
};

// Tidy's names for the encodings it reads.
constexpr std::array<EncodingName, 16> kEncodings{{
    {"UTF-8", "utf8"},
    {"US-ASCII", "ascii"},
    {"ASCII", "ascii"},
    {"ISO-8859-1", "latin1"},
    {"latin1", "latin1"},
    {"ISO-8859-15", "latin0"},
    {"windows-1252", "win1252"},
    {"cp1252", "win1252"},
    {"macintosh", "mac"},
    {"IBM858", "ibm858"},
    {"UTF-16LE", "utf16le"},
    {"UTF-16BE", "utf16be"},
    {"UTF-16", "utf16"},
    {"Big5", "big5"},
    {"Shift_JIS", "shiftjis"},
    {"ISO-2022-JP", "iso2022"},
}};

const char* TidyEncoding(std::string_view encoding) {
    for (const EncodingName& known : kEncodings) {
        if (EqualNoCase(known.name, encoding)) {
            return known.tidy;
        }
    }
    return nullptr;
}

bool IsUtf8(std::string_view encoding) {
    return EqualNoCase(encoding, "UTF-8");
}

// Tidy's own text starts with where the problem is ("line 3 column 7 - ");
// the row shows that apart.
std::string WithoutPlace(std::string_view output) {
    if (output.starts_with("line ")) {
        if (const std::size_t dash = output.find(" - "); dash != std::string_view::npos) {
            output.remove_prefix(dash + 3);
        }
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.remove_suffix(1);
    }
    return std::string(output);
}

Bool TIDY_CALL Collect(TidyMessage message) {
    auto* check = static_cast<PageCheck*>(tidyGetAppData(tidyGetMessageDoc(message)));
    switch (tidyGetMessageLevel(message)) {
        case TidyWarning:
        case TidyError:
        case TidyAccess:
        case TidyBadDocument:
        case TidyFatal:
            check->problems.push_back({tidyGetMessageLine(message), tidyGetMessageColumn(message),
                                       WithoutPlace(tidyGetMessageOutput(message))});
            break;
        default:
            break;
    }
    // Nothing goes to Tidy's own output.
    return no;
}

// The length of the UTF-8 sequence at the start of `text`, or 1 for a byte
// that does not start one: Tidy counts each such byte as one character.
std::size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

}  // namespace

PageCheck CheckPage(std::string_view text, std::string_view encoding) {
    PageCheck check;
    TidyDoc doc = tidyCreate();
    TidyBuffer errors;
    tidyBufInit(&errors);
    tidySetErrorBuffer(doc, &errors);
    tidySetAppData(doc, &check);
    tidySetMessageCallback(doc, Collect);
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    // Every error, not the first six; a tab is one column, as in the editor.
    tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
    tidyOptSetInt(doc, TidyTabSize, 1);
    const char* tidyEncoding = TidyEncoding(encoding);
    tidySetInCharEncoding(doc, tidyEncoding != nullptr ? tidyEncoding : "raw");

    // Tidy reads the text where it is; it does not write to it.
    TidyBuffer input;
    tidyBufInit(&input);
    tidyBufAttach(&input, reinterpret_cast<byte*>(const_cast<char*>(text.data())),
                  static_cast<uint>(text.size()));
    const int status = tidyParseBuffer(doc, &input);
    if (status < 0) {
        check.ran = false;
        check.failure = "HTML Tidy could not read the page";
    }
    tidyBufDetach(&input);
    tidyBufFree(&errors);
    tidyRelease(doc);
    return check;
}

bool CheckerReads(std::string_view encoding) {
    return TidyEncoding(encoding) != nullptr;
}

Pos PositionOf(std::string_view text, int line, int column, std::string_view encoding) {
    std::size_t at = 0;
    for (int current = 1; current < line && at < text.size(); ++current) {
        const std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            return static_cast<Pos>(text.size());
        }
        at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    const bool utf8 = IsUtf8(encoding);
    for (int current = 1; current < column && at < text.size(); ++current) {
        if (text[at] == '\r' || text[at] == '\n') {
            break;
        }
        at += utf8 ? Utf8Length(text.substr(at)) : 1;
    }
    return static_cast<Pos>(at);
}

}  // namespace quillfen
