/*
 * Times reading and writing the content of the TITLE and ADDRESS elements, and the rewriting of
 * the address line, on whole pages. Each body hands TimeOnPage one operation on an EditorBuffer
 * and is a template over the host, so the same operation runs on the in-memory buffer and in the
 * real editor. PageSizes gives every pair its page sizes, which lets the results be compared host
 * against host.
 */
#include <benchmark/benchmark.h>

#include "core/tag_content.h"
#include "maintenance/address_line.h"
#include "settings/settings.h"
#include "support/page_operation.h"

namespace quillfen::bench {
namespace {

template <class Host>
void BM_GetTagContent_TITLE(benchmark::State& state) {
    TimeOnPage<Host>(state, [](EditorBuffer& buffer) {
        // The returned text is not used otherwise, so without DoNotOptimize the compiler could
        // drop work whose result nobody reads.
        benchmark::DoNotOptimize(GetTagContent(buffer, "TITLE"));
    });
}
BENCHMARK_TEMPLATE(BM_GetTagContent_TITLE, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_GetTagContent_TITLE, ScintillaHost)->Apply(PageSizes);

// The address element is at the end of the page: the search reads it all.
template <class Host>
void BM_GetTagContent_ADDRESS(benchmark::State& state) {
    TimeOnPage<Host>(state, [](EditorBuffer& buffer) {
        benchmark::DoNotOptimize(GetTagContent(buffer, "ADDRESS"));
    });
}
BENCHMARK_TEMPLATE(BM_GetTagContent_ADDRESS, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_GetTagContent_ADDRESS, ScintillaHost)->Apply(PageSizes);

template <class Host>
void BM_SetTagContent_TITLE(benchmark::State& state) {
    TimeOnPage<Host>(state,
                     [](EditorBuffer& buffer) { SetTagContent(buffer, "TITLE", "Family pages"); });
}
BENCHMARK_TEMPLATE(BM_SetTagContent_TITLE, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_SetTagContent_TITLE, ScintillaHost)->Apply(PageSizes);

template <class Host>
void BM_SetTagContent_ADDRESS(benchmark::State& state) {
    TimeOnPage<Host>(state, [](EditorBuffer& buffer) {
        SetTagContent(buffer, "ADDRESS", "Family pages / A. Writer / Revised 2 June 1997");
    });
}
BENCHMARK_TEMPLATE(BM_SetTagContent_ADDRESS, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_SetTagContent_ADDRESS, ScintillaHost)->Apply(PageSizes);

// Every part of the line switched on, as on Save.
template <class Host>
void BM_UpdateAddressLine(benchmark::State& state) {
    // Filled before TimeOnPage is called, so building the settings is no part of the operation
    // handed over. The date is passed as fixed text, which keeps the work the same on whatever day
    // it runs.
    Settings settings;
    settings.Author = "A. Writer";
    settings.Email = "writer@example.org";
    TimeOnPage<Host>(state, [&settings](EditorBuffer& buffer) {
        UpdateAddressLine(buffer, settings, "Family pages", "Monday, 2 June 1997");
    });
}
BENCHMARK_TEMPLATE(BM_UpdateAddressLine, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_UpdateAddressLine, ScintillaHost)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
