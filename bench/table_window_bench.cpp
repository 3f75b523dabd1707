// The table window at the limits of what it takes: the largest tables and a
// megabyte of text in the caption and the cells, from the size typed to the
// table in the page. Each iteration is a new window, as each use of the
// Table button is.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <initializer_list>
#include <string>

#include "core/text_buffer.h"
#include "support/no_prompts.h"
#include "windows/table_dialog.h"

namespace quillfen::bench {
namespace {

constexpr std::size_t kLongText = 1 << 20;

std::string LongText() {
    std::string text;
    while (text.size() < kLongText) {
        text += "caf\xc3\xa9 <B>&amp; \"quoted\" ";
    }
    return text;
}

void SetField(HTML_Table& window, const char* name, const std::string& text) {
    window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromStdString(text));
}

void Click(HTML_Table& window, const char* name) {
    window.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
}

// Opens the window, types the size, Create, fills `fields` with `text`, Ok.
// The inserted table is checked once, outside the timing.
void TimeTable(benchmark::State& state, const std::string& rows, const std::string& columns,
               const std::string& text, std::initializer_list<const char*> fields) {
    TextBuffer buffer;
    NoPrompts prompts;
    for (auto _ : state) {
        state.PauseTiming();
        buffer.SetText("");
        state.ResumeTiming();
        HTML_Table window(buffer, prompts, TwipsScale{});
        SetField(window, "Text13", rows);
        SetField(window, "Text14", columns);
        Click(window, "Command1");
        for (const char* field : fields) {
            SetField(window, field, text);
        }
        Click(window, "Command2");
    }
    if (buffer.Text().find("</TABLE>") == std::string::npos) {
        state.SkipWithError("no table reached the page");
        return;
    }
    state.counters["page_bytes"] = static_cast<double>(buffer.Text().size());
}

void BM_TableWindowLargest(benchmark::State& state) {
    const std::string rows = std::to_string(state.range(0));
    const std::string columns = std::to_string(state.range(1));
    TimeTable(state, rows, columns, "", {});
}
BENCHMARK(BM_TableWindowLargest)
    ->Args({32767, 3})
    ->Args({3, 32767})
    ->ArgNames({"rows", "columns"})
    ->Unit(benchmark::kMillisecond);

void BM_TableWindowLongTexts(benchmark::State& state) {
    TimeTable(state, "2", "2", LongText(), {"TblCaption", "Text1", "Text2", "Text4", "Text5"});
}
BENCHMARK(BM_TableWindowLongTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillfen::bench
