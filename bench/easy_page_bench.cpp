#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>

#include "core/easy_page.h"
#include "support/page_generator.h"
#include "support/page_operation.h"
#include "support/summary_reporter.h"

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

// The typed text's lines turned into paragraphs, on its own: what Create adds
// to the floor below.
void BM_ConvertParagraphs(benchmark::State& state) {
    const std::string text = GeneratePlainText(PageBytes(state));
    RecordMemchrPass(state, text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertParagraphs(text));
    }
}
BENCHMARK(BM_ConvertParagraphs)->Apply(PageSizes);

// The floor under the conversion: every line break found and replaced by a
// paragraph break while the text is copied, into memory already in use, and
// nothing else.
void BM_FloorLineBreaks(benchmark::State& state) {
    const std::string text = GeneratePlainText(PageBytes(state));
    RecordMemchrPass(state, text);
    constexpr std::string_view kBreak = "</P>\r\n<P>";
    std::string out(text.size() * 2, '\0');
    for (auto _ : state) {
        char* write = out.data();
        std::size_t from = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", from)) {
            std::memcpy(write, text.data() + from, at - from);
            write += at - from;
            std::memcpy(write, kBreak.data(), kBreak.size());
            write += kBreak.size();
            from = at + 2;
        }
        benchmark::DoNotOptimize(write);
    }
    state.SetLabel(kFloorLabel);
}
BENCHMARK(BM_FloorLineBreaks)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
