#include <benchmark/benchmark.h>

#include <string>

#include "core/page_encoding.h"
#include "core/page_format.h"
#include "support/bench_page.h"

namespace quillfen::bench {
namespace {

// What opening adds for the generated page, which is ASCII: deciding its
// encoding and line end, with the bytes taken over as they are.
void BM_OpenPage_Ascii(benchmark::State& state) {
    const std::string page = PageFor(state);
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = page;
        state.ResumeTiming();
        benchmark::DoNotOptimize(OpenPage(std::move(bytes)));
    }
    LimitToMemchrTimes(state, 10);
}
BENCHMARK(BM_OpenPage_Ascii)->Apply(PageSizes);

// The generated page in Windows-1252, with an accented letter in every
// fifty bytes: detected, decoded at open and encoded at save.
std::string Windows1252Page(benchmark::State& state) {
    std::string page = PageFor(state);
    for (std::size_t at = 25; at < page.size(); at += 50) {
        if (page[at] == 'e') {
            page[at] = '\xe9';
        }
    }
    return "<META charset=windows-1252>" + page;
}

void BM_OpenPage_Windows1252(benchmark::State& state) {
    const std::string page = Windows1252Page(state);
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = page;
        state.ResumeTiming();
        benchmark::DoNotOptimize(OpenPage(std::move(bytes)));
    }
}
BENCHMARK(BM_OpenPage_Windows1252)->Apply(PageSizes);

void BM_EncodePage_Windows1252(benchmark::State& state) {
    const std::string text = OpenPage(Windows1252Page(state)).text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodePage(text, Encoding::Windows1252));
    }
}
BENCHMARK(BM_EncodePage_Windows1252)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
