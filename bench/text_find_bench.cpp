// Find and Replace All on the whole page, in memory and in the real editor,
// from a caret at the start of the page.

#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <string>

#include "core/editor_find.h"
#include "core/text_lines.h"
#include "support/page_operation.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::bench {
namespace {

// What one Find or one Replace All may take at most on the 10 MB page.
constexpr double kFindLimitMs = 1000;

TextQuery Query(const char* pattern, bool regex) {
    FindOptions options;
    options.regex = regex;
    return std::move(*TextQuery::Compile(pattern, options));
}

void CaretAtStart(EditorBuffer& buffer) {
    static_cast<void>(buffer.SetSelStart(0));
}

// A word the page does not hold: the search reads the whole page, letter
// case ignored, and wraps round to where it began.
template <class Host>
void BM_FindAbsentWord(benchmark::State& state, const char* pattern, bool regex) {
    const TextQuery query = Query(pattern, regex);
    TimeOnPage<Host>(
        state, [&](EditorBuffer& buffer) { FindInEditor(buffer, query, true); },
        [](EditorBuffer& buffer, const std::string&) { CaretAtStart(buffer); });
    LimitTo10MBMilliseconds(state, kFindLimitMs);
}

// Find Previous from the start of the page wraps round to the last match.
template <class Host>
void BM_FindPreviousWrapping(benchmark::State& state) {
    const TextQuery query = Query("</address>", false);
    TimeOnPage<Host>(
        state, [&](EditorBuffer& buffer) { FindInEditor(buffer, query, false); },
        [](EditorBuffer& buffer, const std::string&) { CaretAtStart(buffer); });
    LimitTo10MBMilliseconds(state, kFindLimitMs);
}
BENCHMARK_TEMPLATE(BM_FindPreviousWrapping, ScintillaHost)->Apply(PageSizes);

// Every end tag of the page rewritten, a word of its text renamed, or the
// common tags renamed: on the 10 MB page tens to hundreds of thousands of
// matches, whose count is reported beside the time.
template <class Host>
void BM_ReplaceAll(benchmark::State& state, const char* pattern, const char* replacement,
                   bool regex) {
    const TextQuery query = Query(pattern, regex);
    Pos replaced = 0;
    TimeOnPage<Host>(
        state,
        [&](EditorBuffer& buffer) {
            replaced = ReplaceAllInEditor(buffer, query, replacement).count;
        },
        [](EditorBuffer& buffer, const std::string& page) {
            buffer.SetText(page);
            CaretAtStart(buffer);
        });
    state.counters["matches"] = static_cast<double>(replaced);
    LimitTo10MBMilliseconds(state, kFindLimitMs);
}

// Undo of a Replace All of every end tag: the page comes back in one step.
void BM_UndoReplaceAll(benchmark::State& state) {
    const TextQuery query = Query("</", false);
    TimeOnPage<ScintillaHost>(
        state, [](EditorBuffer& buffer) { dynamic_cast<ScintillaBuffer&>(buffer).Editor().undo(); },
        [&](EditorBuffer& buffer, const std::string& page) {
            buffer.SetText(page);
            CaretAtStart(buffer);
            ReplaceAllInEditor(buffer, query, "</");
        });
    LimitTo10MBMilliseconds(state, kFindLimitMs);
}
BENCHMARK(BM_UndoReplaceAll)->Apply(PageSizes);

// Go to Line to the last line: the lines are counted, then the last one's
// start found.
template <class Host>
void BM_GoToLastLine(benchmark::State& state) {
    TimeOnPage<Host>(state, [](EditorBuffer& buffer) {
        const std::string_view text = buffer.TextView();
        static_cast<void>(buffer.SetSelStart(*LineStart(text, LineCount(text))));
    });
    LimitTo10MBMilliseconds(state, kFindLimitMs);
}
BENCHMARK_TEMPLATE(BM_GoToLastLine, ScintillaHost)->Apply(PageSizes);

// Registers one benchmark with its arguments on both page sizes.
template <class... Args>
void Register(const char* name, void (*run)(benchmark::State&, Args...), Args... args) {
    benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
        run(state, args...);
    })->Apply(PageSizes);
}

const bool registered = [] {
    Register("BM_FindAbsentWord<TextBufferHost>/text", BM_FindAbsentWord<TextBufferHost>,
             "quillfen", false);
    Register("BM_FindAbsentWord<ScintillaHost>/text", BM_FindAbsentWord<ScintillaHost>, "quillfen",
             false);
    Register("BM_FindAbsentWord<ScintillaHost>/regex", BM_FindAbsentWord<ScintillaHost>,
             "quill\\w+n", true);
    Register("BM_ReplaceAll<ScintillaHost>/text", BM_ReplaceAll<ScintillaHost>, "</", "</", false);
    Register("BM_ReplaceAll<ScintillaHost>/word", BM_ReplaceAll<ScintillaHost>, "garden", "orchard",
             false);
    Register("BM_ReplaceAll<ScintillaHost>/regex", BM_ReplaceAll<ScintillaHost>,
             "<(/?)(p|li|a|b|i|td|tr)\\b", "<\\1\\2", true);
    return true;
}();

}  // namespace
}  // namespace quillfen::bench
