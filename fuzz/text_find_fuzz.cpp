// Literal, case-exact Find and Replace All on any bytes.
// Invariants: the forward search finds exactly the offsets where the
// pattern's bytes stand (whole words: with no word character running on at
// either end), one after another; the backward search finds the last of them
// before any place; Replace All gives what replacing them from the left, one
// after another without overlap, gives, and keeps a caret outside the
// matches in its place in the text around them.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "core/text_find.h"
#include "fuzz_check.h"

namespace {

using quillfen::Pos;
using quillfen::fuzz::Check;

bool Word(const std::string& text, Pos i) {
    if (i < 0 || i >= static_cast<Pos>(text.size())) {
        return false;
    }
    const auto c = static_cast<unsigned char>(text[std::size_t(i)]);
    return c == '_' || c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

// Every offset where the pattern stands, overlapping ones included.
std::vector<Pos> Starts(const std::string& text, const std::string& pattern, bool wholeWord) {
    std::vector<Pos> starts;
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + 1)) {
        const Pos start = static_cast<Pos>(at);
        const Pos end = start + static_cast<Pos>(pattern.size());
        if (!wholeWord || (!(Word(text, start - 1) && Word(text, start)) &&
                           !(Word(text, end - 1) && Word(text, end)))) {
            starts.push_back(start);
        }
    }
    return starts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool wholeWord = input.ConsumeBool();
    const auto caret = input.ConsumeIntegral<std::uint16_t>();
    const std::string pattern = input.ConsumeRandomLengthString(8);
    const std::string replacement = input.ConsumeRandomLengthString(8);
    const std::string text = input.ConsumeRemainingBytesAsString();

    quillfen::FindOptions options;
    options.matchCase = true;
    options.wholeWord = wholeWord;
    // A pattern that is not UTF-8 is refused; only those that are are
    // searched for.
    const std::optional<quillfen::TextQuery> query = quillfen::TextQuery::Compile(pattern, options);
    if (!query) {
        return 0;
    }
    const std::vector<Pos> starts = Starts(text, pattern, wholeWord);
    const auto length = static_cast<Pos>(pattern.size());

    // Forward, one after another without overlap.
    std::vector<Pos> apart;
    for (const Pos start : starts) {
        if (apart.empty() || start >= apart.back() + length) {
            apart.push_back(start);
        }
    }
    std::vector<Pos> found;
    for (Pos from = 0; auto match = query->Next(text, from);) {
        Check(match->length == length, "a match of another length");
        found.push_back(match->start);
        from = match->start + length;
    }
    Check(found == apart, "the forward search missed or invented a match");

    // Backward from a few places.
    for (Pos before :
         {Pos{0}, Pos{caret}, static_cast<Pos>(text.size()), static_cast<Pos>(text.size()) + 1}) {
        std::optional<Pos> expected;
        for (const Pos start : starts) {
            if (start < before) {
                expected = start;
            }
        }
        const auto match = query->Previous(text, before);
        Check(match.has_value() == expected.has_value() && (!match || match->start == *expected),
              "the backward search found another match");
    }

    // Replace All.
    const quillfen::Replacement r = query->ReplaceAll(text, replacement, caret);
    Check(r.count == static_cast<Pos>(apart.size()), "Replace All counted wrong");
    std::string expected;
    Pos copied = 0;
    Pos movedCaret = caret;
    bool inside = false;
    for (const Pos start : apart) {
        expected.append(text, std::size_t(copied), std::size_t(start - copied));
        if (caret > start && caret < start + length) {
            inside = true;
        }
        if (caret >= start + length) {
            movedCaret += static_cast<Pos>(replacement.size()) - length;
        }
        expected += replacement;
        copied = start + length;
    }
    expected.append(text, std::size_t(copied));
    std::string result = text;
    result.replace(std::size_t(r.start), std::size_t(r.length), quillfen::ReplacedStretch(r, text));
    Check(result == expected, "Replace All gave another text");
    if (!inside && caret <= static_cast<Pos>(text.size()) && r.count > 0) {
        Check(r.caret == movedCaret, "Replace All moved the caret elsewhere");
    }
    return 0;
}
