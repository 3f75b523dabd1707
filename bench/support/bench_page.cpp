/*
 * Gives page benchmarks their sizes, their page and the named counters that SummaryReporter reads
 * back. TimeOnPage calls PageFor before its loop, so generating the page and timing memchr stay
 * out of the measured time. The Limit functions only store a number, which the reporter compares
 * later.
 */
#include "support/bench_page.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "support/page_generator.h"

namespace quillfen::bench {

void PageSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("MB")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
}

std::size_t PageBytes(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0)) * kMiB;
}

void RecordMemchrPass(benchmark::State& state, std::string_view bytes) {
    using Clock = std::chrono::steady_clock;
    // A byte no page holds, so the pass reads every byte.
    constexpr int kAbsent = 0;
    // An interruption can only lengthen a pass, so the smallest of the 15 comes closest to the
    // real limit.
    std::array<double, 15> seconds{};
    for (double& pass : seconds) {
        const auto start = Clock::now();
        const void* found = std::memchr(bytes.data(), kAbsent, bytes.size());
        benchmark::DoNotOptimize(found);
        pass = std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["memchr_ms"] = *std::min_element(seconds.begin(), seconds.end()) * 1e3;
}

void LimitToMemchrTimes(benchmark::State& state, double ratio) {
    state.counters["memchr_limit"] = ratio;
}

void LimitTo10MBMilliseconds(benchmark::State& state, double milliseconds) {
    // On the 1 MB page no counter is set, and the reporter then reads 0 as no limit.
    if (PageBytes(state) == 10 * kMiB) {
        state.counters["limit_ms"] = milliseconds;
    }
}

std::string PageFor(benchmark::State& state) {
    std::string page = GeneratePage(PageBytes(state));
    RecordMemchrPass(state, page);
    return page;
}

}  // namespace quillfen::bench
