// Scan Document, the colour reset on the next key and the element counts, in
// memory and in the real editor, with the caret in mid-document and a small
// selection as a user would leave them.

#include <benchmark/benchmark.h>

#include <string>

#include "maintenance/element_counts.h"
#include "maintenance/tag_highlight.h"
#include "support/page_operation.h"

namespace quillfen::bench {
namespace {

// What Scan Document may take at most on the 10 MB page in the real editor,
// and the reset on the next key.
constexpr double kScanLimitMs = 100;
constexpr double kResetLimitMs = 50;

void SelectInMiddle(EditorBuffer& buffer) {
    static_cast<void>(buffer.SetSelStart(buffer.Length() / 2));
    static_cast<void>(buffer.SetSelLength(10));
}

// A scan of black text: the usual case, a key having reset the last scan.
template <class Host>
void BM_ScanDocument(benchmark::State& state) {
    TagHighlightState highlight;
    TimeOnPage<Host>(
        state, [&](EditorBuffer& buffer) { ScanDocument(buffer, highlight); },
        [&](EditorBuffer& buffer, const std::string&) {
            ResetTagHighlight(buffer, highlight);
            SelectInMiddle(buffer);
        });
    LimitTo10MBMilliseconds(state, kScanLimitMs);
}
BENCHMARK_TEMPLATE(BM_ScanDocument, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_ScanDocument, ScintillaHost)->Apply(PageSizes);

// A scan straight after another one, with no key in between.
template <class Host>
void BM_RepeatScan(benchmark::State& state) {
    TagHighlightState highlight;
    TimeOnPage<Host>(
        state, [&](EditorBuffer& buffer) { ScanDocument(buffer, highlight); },
        [&](EditorBuffer& buffer, const std::string&) {
            if (!highlight.TagsHighlighted) {
                SelectInMiddle(buffer);
                ScanDocument(buffer, highlight);
            }
        });
    LimitTo10MBMilliseconds(state, kScanLimitMs);
}
BENCHMARK_TEMPLATE(BM_RepeatScan, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_RepeatScan, ScintillaHost)->Apply(PageSizes);

// The first key after a scan turns the page black again.
template <class Host>
void BM_ResetOnKey(benchmark::State& state) {
    TagHighlightState highlight;
    TimeOnPage<Host>(
        state, [&](EditorBuffer& buffer) { ResetTagHighlight(buffer, highlight); },
        [&](EditorBuffer& buffer, const std::string&) {
            SelectInMiddle(buffer);
            ScanDocument(buffer, highlight);
        });
    LimitTo10MBMilliseconds(state, kResetLimitMs);
}
BENCHMARK_TEMPLATE(BM_ResetOnKey, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_ResetOnKey, ScintillaHost)->Apply(PageSizes);

// The counts the Document Settings window shows when it opens.
template <class Host>
void BM_CountElements(benchmark::State& state) {
    TimeOnPage<Host>(state, [](EditorBuffer& buffer) {
        benchmark::DoNotOptimize(CountElements(buffer.TextView()));
    });
}
BENCHMARK_TEMPLATE(BM_CountElements, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_CountElements, ScintillaHost)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
