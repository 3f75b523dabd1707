// Scan Document, the colour reset on the next key and the element counts on a
// 10 MB page of about 320,000 tags.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/text_buffer.h"
#include "maintenance/element_counts.h"
#include "maintenance/tag_highlight.h"
#include "support/tag_page.h"

namespace quillfen::bench {
namespace {

constexpr std::size_t kPageBytes = 10'000'000;

const std::string& Page() {
    static const std::string page = MakeTagPage(kPageBytes);
    return page;
}

void Describe(benchmark::State& state) {
    state.counters["bytes"] = static_cast<double>(Page().size());
    state.counters["tags"] = static_cast<double>(std::count(Page().begin(), Page().end(), '<'));
}

// The caret in mid-document with a selection, as a user would leave it.
void Prepare(EditorBuffer& buffer) {
    buffer.SetText(Page());
    static_cast<void>(buffer.SetSelStart(buffer.Length() / 2));
    static_cast<void>(buffer.SetSelLength(10));
}

void Scan(benchmark::State& state, EditorBuffer& buffer) {
    Prepare(buffer);
    TagHighlightState highlight;
    for (auto _ : state) {
        HighlightTags(buffer, highlight);
    }
    Describe(state);
}

void Reset(benchmark::State& state, EditorBuffer& buffer) {
    Prepare(buffer);
    TagHighlightState highlight;
    for (auto _ : state) {
        state.PauseTiming();
        HighlightTags(buffer, highlight);
        state.ResumeTiming();
        ResetTagHighlight(buffer, highlight);
    }
    Describe(state);
}

void Count(benchmark::State& state, EditorBuffer& buffer) {
    Prepare(buffer);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountElements(buffer.Text()));
    }
    Describe(state);
}

void BM_ScanDocument_TextBuffer(benchmark::State& state) {
    TextBuffer buffer;
    Scan(state, buffer);
}

void BM_ResetOnKey_TextBuffer(benchmark::State& state) {
    TextBuffer buffer;
    Reset(state, buffer);
}

void BM_CountElements_TextBuffer(benchmark::State& state) {
    TextBuffer buffer;
    Count(state, buffer);
}

BENCHMARK(BM_ScanDocument_TextBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResetOnKey_TextBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountElements_TextBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillfen::bench
