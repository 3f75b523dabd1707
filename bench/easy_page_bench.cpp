#include <benchmark/benchmark.h>

#include <string>

#include "core/easy_page.h"
#include "support/page_generator.h"
#include "support/page_operation.h"

namespace quillfen::bench {
namespace {

// Create in the Create New Page window: the typed text becomes the page that
// replaces the editor's text. The memchr pass is over the typed text.
template <class Host>
void BM_CreateNewPage(benchmark::State& state) {
    const std::string text = GeneratePlainText(PageBytes(state));
    RecordMemchrPass(state, text);
    Host host;
    for (auto _ : state) {
        state.PauseTiming();
        host.Forget();
        state.ResumeTiming();
        host.Buffer().SetText(EasyPage("Family pages", text));
        host.Settle();
    }
    LimitTextBufferToMemchr<Host>(state);
}
BENCHMARK_TEMPLATE(BM_CreateNewPage, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_CreateNewPage, ScintillaHost)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
