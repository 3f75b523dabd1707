// Tools > Spelling... from the top of a page whose words are all spelt right
// to the one unknown word at its end: the walk over every word a reader
// reads, each looked up in the desktop's en_US dictionary (hunspell-en-us)
// through Enchant, its answers remembered as the program remembers them.
// A new checker each time, as in a new run of the program.

#include <benchmark/benchmark.h>

#include <string>

#include "maintenance/enchant_checker.h"
#include "maintenance/spelling.h"
#include "support/bench_page.h"

namespace quillfen::bench {
namespace {

// What the first unknown word may take at most on the 10 MB page.
constexpr double kFirstUnknownLimitMs = 1000;

void BM_FirstUnknownWordAtTheEnd(benchmark::State& state) {
    std::string page = PageFor(state);
    page += "<P>wrold</P>";
    if (!EnchantChecker("en_US").HasDictionary("")) {
        state.SkipWithError("no en_US dictionary: scripts/install-deps installs hunspell-en-us");
        return;
    }
    for (auto _ : state) {
        EnchantChecker checker("en_US");
        const std::optional<ReadWord> word = NextUnknownWord(page, 0, checker);
        if (!word || word->text != "wrold") {
            state.SkipWithError("a word of the page was taken for unknown");
            return;
        }
        benchmark::DoNotOptimize(word);
    }
    LimitTo10MBMilliseconds(state, kFirstUnknownLimitMs);
}
BENCHMARK(BM_FirstUnknownWordAtTheEnd)->Apply(PageSizes);

// What spelling as you type adds to each drawing: the unknown words of a
// screen's worth of the page (4 KB) in its middle, the answers remembered.
// It depends on the screen, not on the page's size.
void BM_UnknownWordsOnTheScreen(benchmark::State& state) {
    const std::string page = PageFor(state);
    EnchantChecker checker("en_US");
    const Pos from = Pos(page.size()) / 2;
    const auto screen = [&] {
        int unknown = 0;
        ForEachUnknownWord(page, from, from + 4096, checker, [&](const ReadWord&) {
            ++unknown;
            return true;
        });
        return unknown;
    };
    screen();
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen());
    }
}
BENCHMARK(BM_UnknownWordsOnTheScreen)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
