#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quillfen::bench {

inline constexpr std::size_t kMiB = std::size_t{1} << 20;

// Runs a benchmark on a 1 MB and a 10 MB page (its argument "MB"), in
// milliseconds.
void PageSizes(benchmark::internal::Benchmark* benchmark);

// The size in bytes the benchmark's "MB" argument asks for.
std::size_t PageBytes(const benchmark::State& state);

// Times one memchr pass over `bytes` (the fastest of several, warm) and
// records it beside the benchmark's own time, with the number of bytes, so
// the summary can print the ratio to that physical limit.
void RecordMemchrPass(benchmark::State& state, std::string_view bytes);

// Records that this benchmark's time should stay within `ratio` times the
// memchr pass it recorded.
void LimitToMemchrTimes(benchmark::State& state, double ratio);

// Records an absolute limit for the benchmark's time on the 10 MB page.
void LimitTo10MBMilliseconds(benchmark::State& state, double milliseconds);

// A generated page of the benchmark's size with its memchr pass recorded.
std::string PageFor(benchmark::State& state);

}  // namespace quillfen::bench
