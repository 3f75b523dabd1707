#include "maintenance/page_check.h"

#include <tidy.h>
#include <tidybuffio.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "core/page_encoding.h"
#include "core/text_lines.h"

namespace quillfen {
namespace {

// Tidy's name for the page's encoding, null where tidy does not read it.
const char* TidyEncoding(std::string_view label) {
    const std::optional<Encoding> encoding = EncodingFromLabel(label);
    if (!encoding) {
        return nullptr;
    }
    switch (*encoding) {
        case Encoding::Utf8:
            return "utf8";
        case Encoding::Windows1252:
            return "win1252";
        case Encoding::Iso8859_1:
            return "latin1";
        case Encoding::Iso8859_15:
            return "latin0";
        case Encoding::ShiftJis:
            return "shiftjis";
        case Encoding::Big5:
            return "big5";
        default:
            return nullptr;
    }
}

bool IsUtf8(std::string_view label) {
    return EncodingFromLabel(label) == Encoding::Utf8;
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
    const std::optional<Pos> start = LineStart(text, std::max(line, 1));
    if (!start) {
        return static_cast<Pos>(text.size());
    }
    auto at = static_cast<std::size_t>(*start);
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
