// A key typed in the middle of the page and the editor drawn after it, with
// the tags on the screen coloured as they are typed and without: the
// difference is what the colouring costs a key. The key itself is the editor
// adapter's to make fast; no limit is set here.

#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <string>

#include "core/insert_markup.h"
#include "shell/live_tag_colours.h"
#include "support/page_operation.h"

namespace quillfen::bench {
namespace {

class LiveColoursHost : public ScintillaHost {
  public:
    LiveColoursHost() : colours_(Adapter()) { colours_.SetOn(true); }

  private:
    LiveTagColours colours_;
};

template <class Host>
void BM_KeyInTheMiddle(benchmark::State& state) {
    TimeOnPage<Host>(
        state, [](EditorBuffer& buffer) { InsertMarkup(buffer, "<"); },
        [](EditorBuffer& buffer, const std::string&) {
            static_cast<void>(buffer.SetSelStart(buffer.Length() / 2));
        });
}
BENCHMARK_TEMPLATE(BM_KeyInTheMiddle, ScintillaHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_KeyInTheMiddle, LiveColoursHost)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
