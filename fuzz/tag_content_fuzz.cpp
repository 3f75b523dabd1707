// GetTagContent and SetTagContent on any document, any content.
// Invariants: reading changes nothing and folds every CR LF; writing either
// leaves the document as it was (no element, none to be made) or keeps every
// byte outside the element, and reading then gives the content back with its
// line breaks folded; writing the same content again changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <optional>
#include <string>

#include "core/tag_content.h"
#include "core/text_buffer.h"
#include "fuzz_check.h"

namespace {

using quillfen::fuzz::Check;
using quillfen::fuzz::FindNoCase;

std::string Folded(std::string_view text) {
    std::string folded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            folded.push_back(' ');
            ++i;
        } else {
            folded.push_back(text[i]);
        }
    }
    return folded;
}

// Where the element's content starts and ends, when both tags are there.
struct Element {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
    bool found() const { return end != std::string::npos; }
};

Element Find(std::string_view text, std::string_view name) {
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    Element element;
    const std::size_t at = FindNoCase(text, open);
    if (at != std::string::npos) {
        element.begin = at + open.size();
        element.end = FindNoCase(text, close, element.begin);
    }
    return element;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::array<std::string_view, 5> kNames = {"TITLE", "title", "ADDRESS",
                                                               "Address", "H1"};
    FuzzedDataProvider input(data, size);
    const std::string_view name = kNames[input.ConsumeIntegralInRange<std::size_t>(0, 4)];
    const std::string content = input.ConsumeRandomLengthString(4096);
    const std::string document = input.ConsumeRemainingBytesAsString();

    quillfen::TextBuffer buffer;
    buffer.SetText(document);
    const std::string read = GetTagContent(buffer, name);
    Check(buffer.Text() == document, "GetTagContent changed the document");
    Check(read.find("\r\n") == std::string::npos, "GetTagContent left a CR LF");
    const Element before = Find(document, name);
    Check(before.found() || read.empty(), "content read from a missing element");

    const std::optional<quillfen::Pos> changed = SetTagContent(buffer, name, content);
    const std::string written = buffer.Text();
    // A save writes the bytes before that place as they were.
    Check(changed
              ? written.compare(0, std::size_t(*changed), document, 0, std::size_t(*changed)) == 0
              : written == document,
          "SetTagContent changed the text before the place it named");
    const Element after = Find(written, name);
    if (!after.found()) {
        Check(written == document, "SetTagContent changed a document it could not write to");
        return 0;
    }
    if (before.found()) {
        Check(written.compare(0, before.begin, document, 0, before.begin) == 0,
              "SetTagContent changed the text before the element");
        const std::size_t tail = document.size() - before.end;
        Check(written.size() >= before.begin + tail &&
                  written.compare(written.size() - tail, tail, document, before.end) == 0,
              "SetTagContent changed the text after the element");
    }
    const std::string close = "</" + std::string(name) + ">";
    if (FindNoCase(content, close) == std::string::npos) {
        Check(GetTagContent(buffer, name) == Folded(content),
              "GetTagContent after SetTagContent did not give the content back");
        SetTagContent(buffer, name, content);
        Check(buffer.Text() == written, "writing the same content twice changed the document");
    }
    return 0;
}
