// CountElements on any text.
// Invariants: every count equals a plain search for its string, letter case
// aside; at most one counted string starts at each "<"; and a text cut in two
// at a NUL counts as its two halves together.

#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "maintenance/element_counts.h"

namespace {

using quillfen::fuzz::Check;
using quillfen::fuzz::FindNoCase;

std::int64_t Occurrences(std::string_view text, std::string_view pattern) {
    std::int64_t count = 0;
    for (std::size_t at = FindNoCase(text, pattern); at != std::string::npos;
         at = FindNoCase(text, pattern, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const quillfen::ElementCounts counts = quillfen::CountElements(text);

    std::int64_t total = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        Check(counts[i] == Occurrences(text, quillfen::kCountedStrings[i]),
              "a count differs from a plain search");
        total += counts[i];
    }
    Check(total <= std::count(text.begin(), text.end(), '<'), "two strings counted at one <");

    const std::size_t cut = text.find('\0');
    if (cut != std::string::npos) {
        const quillfen::ElementCounts head = quillfen::CountElements(text.substr(0, cut));
        const quillfen::ElementCounts tail = quillfen::CountElements(text.substr(cut + 1));
        for (std::size_t i = 0; i < counts.size(); ++i) {
            Check(counts[i] == head[i] + tail[i], "the halves do not add up");
        }
    }
    return 0;
}
