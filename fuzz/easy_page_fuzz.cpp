// The Create New Page conversion on any title and text.
// Invariants: no byte of the text is lost but line breaks and empty
// paragraphs (a typed "<P></P>" counts as one): with the paragraph tags
// cancelled out and line breaks left aside, the text and its conversion
// agree; every CR and LF of the text is still there; the body starts with
// "<P>"; and the page is the body, the title twice and 111 fixed characters.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

#include "core/easy_page.h"
#include "fuzz_check.h"

namespace {

using quillfen::fuzz::Check;
using quillfen::fuzz::Lower;

bool EndsWithNoCase(const std::string& text, std::string_view tail) {
    if (text.size() < tail.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (Lower(text[text.size() - tail.size() + i]) != Lower(tail[i])) {
            return false;
        }
    }
    return true;
}

// The text without CR and LF, with every "<P>" and "</P>" (any case) taken
// out, also those that meet only once others are gone. The two tags cannot
// overlap, so the result does not depend on the order of removal: adding or
// dropping whole tags anywhere leaves it the same.
std::string Skeleton(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            continue;
        }
        kept.push_back(c);
        if (EndsWithNoCase(kept, "</p>")) {
            kept.resize(kept.size() - 4);
        } else if (EndsWithNoCase(kept, "<p>")) {
            kept.resize(kept.size() - 3);
        }
    }
    return kept;
}

std::size_t LineBreakBytes(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string title = input.ConsumeRandomLengthString(256);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::string body = quillfen::ConvertParagraphs(text);
    Check(body.starts_with("<P>"), "the body does not start with <P>");
    Check(Skeleton(body) == Skeleton(text), "the conversion lost or changed a byte of the text");
    Check(LineBreakBytes(body) == LineBreakBytes(text), "the conversion lost a line break");

    const std::string page = quillfen::EasyPage(title, text);
    Check(page.size() == body.size() + 2 * title.size() + 111, "the page is not body plus frame");
    Check(page.find(body) != std::string::npos, "the page does not hold the body");
    return 0;
}
