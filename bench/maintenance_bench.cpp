// Scan Document, the colour reset on the next key and the element counts on a
// generated 10 MB page, in memory and in the real editor.

#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <functional>
#include <string>

#include "core/text_buffer.h"
#include "maintenance/element_counts.h"
#include "maintenance/tag_highlight.h"
#include "support/page_generator.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::bench {
namespace {

constexpr std::size_t kPageBytes = 10'000'000;

// A buffer with the page loaded and the caret in mid-document with a small
// selection, as a user would leave it. `settle` finishes what a command left
// pending: nothing for the in-memory buffer; for the real editor either the
// hand-over of collected colours to Scintilla (a colour read forces it) or a
// paint of the shown editor, which does that hand-over and then draws.
struct Editor {
    EditorBuffer& buffer;
    std::function<void()> settle;

    void Load(const std::string& page) {
        buffer.SetText(page);
        static_cast<void>(buffer.SetSelStart(buffer.Length() / 2));
        static_cast<void>(buffer.SetSelLength(10));
        settle();
    }
};

struct InMemory {
    TextBuffer text;
    Editor editor{text, [] {}};
};

struct RealEditor {
    explicit RealEditor(bool paint) : paint(paint) {
        widget.resize(800, 600);
        widget.show();
        QApplication::processEvents();
    }
    bool paint;
    QsciScintilla widget;
    ScintillaBuffer scintilla{widget};
    Editor editor{scintilla, [this] {
                      if (paint) {
                          widget.viewport()->repaint();
                      } else {
                          static_cast<void>(scintilla.ColorAt(0));
                      }
                  }};
};

void Describe(benchmark::State& state, const std::string& page) {
    state.counters["bytes"] = static_cast<double>(page.size());
    state.counters["tags"] = static_cast<double>(std::count(page.begin(), page.end(), '<'));
}

// A scan of black text: the ordinary case, a key having reset the last scan.
void Scan(benchmark::State& state, Editor& editor, const std::string& page) {
    editor.Load(page);
    TagHighlightState highlight;
    for (auto _ : state) {
        HighlightTags(editor.buffer, highlight);
        editor.settle();
        state.PauseTiming();
        ResetTagHighlight(editor.buffer, highlight);
        editor.settle();
        state.ResumeTiming();
    }
    Describe(state, page);
}

// A scan straight after another one, with no key in between.
void RepeatScan(benchmark::State& state, Editor& editor, const std::string& page) {
    editor.Load(page);
    TagHighlightState highlight;
    HighlightTags(editor.buffer, highlight);
    editor.settle();
    for (auto _ : state) {
        HighlightTags(editor.buffer, highlight);
        editor.settle();
    }
    Describe(state, page);
}

void Reset(benchmark::State& state, Editor& editor, const std::string& page) {
    editor.Load(page);
    TagHighlightState highlight;
    for (auto _ : state) {
        state.PauseTiming();
        HighlightTags(editor.buffer, highlight);
        editor.settle();
        state.ResumeTiming();
        ResetTagHighlight(editor.buffer, highlight);
        editor.settle();
    }
    Describe(state, page);
}

void Count(benchmark::State& state, Editor& editor, const std::string& page) {
    editor.Load(page);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountElements(editor.buffer.Text()));
    }
    Describe(state, page);
}

using Measure = void (*)(benchmark::State&, Editor&, const std::string&);

void TextBufferRun(benchmark::State& state, Measure measure) {
    InMemory where;
    measure(state, where.editor, GeneratePage(kPageBytes));
}

// Colours handed to Scintilla, not yet drawn.
void ScintillaRun(benchmark::State& state, Measure measure) {
    RealEditor where(false);
    measure(state, where.editor, GeneratePage(kPageBytes));
}

// Colours handed to Scintilla and drawn.
void ScintillaPaintedRun(benchmark::State& state, Measure measure) {
    RealEditor where(true);
    measure(state, where.editor, GeneratePage(kPageBytes));
}

BENCHMARK_CAPTURE(TextBufferRun, ScanDocument, Scan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TextBufferRun, RepeatScan, RepeatScan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TextBufferRun, ResetOnKey, Reset)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TextBufferRun, CountElements, Count)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScintillaRun, ScanDocument, Scan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScintillaRun, RepeatScan, RepeatScan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScintillaRun, ResetOnKey, Reset)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScintillaRun, CountElements, Count)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScintillaPaintedRun, ScanDocument, Scan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScintillaPaintedRun, RepeatScan, RepeatScan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScintillaPaintedRun, ResetOnKey, Reset)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillfen::bench
