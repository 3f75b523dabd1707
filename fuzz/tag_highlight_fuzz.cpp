// HighlightTags and the reset after it, on any text and selection.
// Invariants: the text never changes; the user's selection is the same after
// the scan and after the reset; every byte inside a run from a "<" to the
// first ">" after it turns blue and every other byte keeps its colour; the
// reset leaves the whole text black.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "core/text_buffer.h"
#include "fuzz_check.h"
#include "maintenance/tag_highlight.h"

namespace {

using quillfen::Pos;
using quillfen::Rgb;
using quillfen::fuzz::Check;

// The colours the scan must leave: runs blue, the rest as before.
std::vector<Rgb> Expected(const std::string& text, std::vector<Rgb> colours) {
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find('<', from);
        const std::size_t close = open == std::string::npos ? open : text.find('>', open + 1);
        if (close == std::string::npos) {
            return colours;
        }
        for (std::size_t i = open; i <= close; ++i) {
            colours[i] = quillfen::kBrightBlue;
        }
        from = close + 1;
    }
}

std::vector<Rgb> Colours(const quillfen::TextBuffer& buffer) {
    std::vector<Rgb> colours;
    for (Pos i = 0; i < buffer.Length(); ++i) {
        colours.push_back(buffer.ColorAt(i));
    }
    return colours;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const auto start = input.ConsumeIntegral<std::uint16_t>();
    const auto length = input.ConsumeIntegral<std::uint16_t>();
    const auto blueFrom = input.ConsumeIntegral<std::uint16_t>();
    const auto blueLength = input.ConsumeIntegral<std::uint16_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    quillfen::TextBuffer buffer;
    buffer.SetText(text);
    buffer.ColorRange(blueFrom, blueLength, quillfen::kBrightBlue);
    Check(buffer.SetSelStart(start) && buffer.SetSelLength(length), "a selection was refused");
    const Pos selStart = buffer.SelStart();
    const Pos selLength = buffer.SelLength();
    const std::vector<Rgb> before = Colours(buffer);

    quillfen::TagHighlightState state;
    quillfen::HighlightTags(buffer, state);
    Check(state.TagsHighlighted, "the scan did not mark the tags highlighted");
    Check(buffer.Text() == text, "the scan changed the text");
    Check(buffer.SelStart() == selStart && buffer.SelLength() == selLength,
          "the scan did not give the selection back");
    Check(Colours(buffer) == Expected(text, before), "the scan coloured the wrong bytes");

    quillfen::ResetTagHighlight(buffer, state);
    Check(!state.TagsHighlighted, "the reset left the tags marked highlighted");
    Check(buffer.Text() == text, "the reset changed the text");
    Check(buffer.SelStart() == selStart && buffer.SelLength() == selLength,
          "the reset did not give the selection back");
    Check(Colours(buffer) == std::vector<Rgb>(text.size(), quillfen::kBlack),
          "the reset left colour behind");
    return 0;
}
