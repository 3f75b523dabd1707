#include <benchmark/benchmark.h>

#include <string>

#include "builders/table_fragment.h"
#include "core/insert_markup.h"
#include "support/page_operation.h"

namespace quillfen::bench {
namespace {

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

// Ok of the table window with the caret in the middle of the page: the
// visible boxes into the grid, the whole table composed, one insert. The
// page is put back, untimed, before every insert.
template <class Host>
void BM_TableOk100x100(benchmark::State& state) {
    TableGrid grid = FilledGrid();
    const BoxTexts boxes = VisibleBoxes(grid);
    const TableOptions options{true, "Prices", true, true};
    TimeOnPage<Host>(
        state,
        [&](EditorBuffer& buffer) {
            grid.TableToArray(boxes);
            InsertMarkup(buffer, ComposeTable(grid, options));
        },
        [](EditorBuffer& buffer, const std::string& page) {
            buffer.SetText(page);
            static_cast<void>(buffer.SetSelStart(static_cast<Pos>(page.size() / 2)));
        });
}
BENCHMARK_TEMPLATE(BM_TableOk100x100, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_TableOk100x100, ScintillaHost)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
