#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>
#include <QCoreApplication>
#include <functional>
#include <string>

#include "builders/table_fragment.h"
#include "core/insert_markup.h"
#include "core/text_buffer.h"
#include "support/page_generator.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::bench {
namespace {

constexpr std::size_t kPageBytes = 1 << 20;
constexpr TableSize kTableSize{100, 100};

// A 100 x 100 grid with text in every cell, as after typing and scrolling.
TableGrid FilledGrid() {
    TableGrid grid(kTableSize);
    for (int row = 1; row <= kTableSize.rows; ++row) {
        for (int column = 1; column <= kTableSize.columns; ++column) {
            grid.SetCell(row, column, "r" + std::to_string(row) + "c" + std::to_string(column));
        }
    }
    return grid;
}

// Ok of the table window: the visible boxes into the grid, the whole table
// composed, one insert at the caret.
void TableOk(EditorBuffer& buffer, TableGrid& grid, const BoxTexts& boxes) {
    grid.TableToArray(boxes);
    const TableOptions options{true, "Prices", true, true};
    InsertMarkup(buffer, ComposeTable(grid, options));
}

BoxTexts VisibleBoxes(const TableGrid& grid) {
    BoxTexts boxes;
    grid.ArrayToTable(boxes);
    return boxes;
}

void BM_ComposeTable100x100(benchmark::State& state) {
    const TableGrid grid = FilledGrid();
    const TableOptions options{true, "Prices", true, true};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComposeTable(grid, options));
    }
}
BENCHMARK(BM_ComposeTable100x100)->Unit(benchmark::kMillisecond);

// The page is restored outside the timing before every insert, with the
// caret in its middle. `settle` runs after the restore and, timed, after the
// insert: the editor's own follow-up work (notifications, repaint) counts.
void TableOkInto1MBPage(benchmark::State& state, EditorBuffer& buffer,
                        const std::function<void()>& settle) {
    const std::string page = GeneratePage(kPageBytes);
    if (page.size() != kPageBytes) {
        state.SkipWithError("page generator gave the wrong size");
        return;
    }
    TableGrid grid = FilledGrid();
    const BoxTexts boxes = VisibleBoxes(grid);
    for (auto _ : state) {
        state.PauseTiming();
        buffer.SetText(page);
        static_cast<void>(buffer.SetSelStart(kPageBytes / 2));
        settle();
        state.ResumeTiming();
        TableOk(buffer, grid, boxes);
        settle();
    }
    state.counters["inserted_bytes"] =
        static_cast<double>(buffer.Length() - static_cast<Pos>(kPageBytes));
}

void BM_TableOkInto1MBPage_TextBuffer(benchmark::State& state) {
    TextBuffer buffer;
    TableOkInto1MBPage(state, buffer, [] {});
}
BENCHMARK(BM_TableOkInto1MBPage_TextBuffer)->Unit(benchmark::kMillisecond);

// The real editor, shown as in the program (offscreen), with undo on.
void BM_TableOkInto1MBPage_Scintilla(benchmark::State& state) {
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    editor.resize(800, 600);
    editor.show();
    TableOkInto1MBPage(state, buffer, [] { QCoreApplication::processEvents(); });
}
BENCHMARK(BM_TableOkInto1MBPage_Scintilla)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillfen::bench
