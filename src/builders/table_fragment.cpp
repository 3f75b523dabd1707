/*
 * Checks the typed table size, keeps the cell texts behind a 4 by 3 window of boxes, and writes
 * the finished table as HTML. CheckTableSize gives the TableSize that a TableGrid is built from.
 * The grid and its caller pass box texts back and forth in a BoxTexts, so edits reach the cells
 * only through TableToArray, which both scroll methods run before they move. ComposeTable reads
 * cells alone, so the boxes must be stored before it is called.
 */
#include "builders/table_fragment.h"

#include <algorithm>

namespace quillfen {
namespace {

constexpr char kCrLf[] = "\r\n";

std::optional<int> ParseSide(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    int value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
        // Checked after each digit, so value is at most 32,767 before the next multiplication and
        // a long run of digits cannot overflow. Leading zeros pass: "007" gives 7.
        if (value > kMaxTableSide) {
            return std::nullopt;
        }
    }
    if (value < 1) {
        return std::nullopt;
    }
    return value;
}

void AppendCell(std::string& out, const std::string& text, bool heading) {
    out += heading ? "<TH>" : "<TD>";
    out += text;
    out += heading ? "</TH>" : "</TD>";
    out += kCrLf;
}

}  // namespace

TableSizeCheck CheckTableSize(std::string_view rows, std::string_view columns) {
    TableSizeCheck check;
    const auto rowCount = ParseSide(rows);
    if (!rowCount) {
        check.field = TableSizeCheck::Field::Rows;
        check.message = "Rows must be a whole number from 1 to 32,767.";
        return check;
    }
    const auto columnCount = ParseSide(columns);
    if (!columnCount) {
        check.field = TableSizeCheck::Field::Columns;
        check.message = "Columns must be a whole number from 1 to 32,767.";
        return check;
    }
    // Two valid sides can still be too many together: 32,767 by 3 is 98,301 cells and passes, by 4
    // it is 131,068 and is refused.
    if (static_cast<std::int64_t>(*rowCount) * *columnCount > kMaxTableCells) {
        check.field = TableSizeCheck::Field::Rows;
        check.message =
            "A table can have at most 100,000 cells: Rows times Columns must not be more.";
        return check;
    }
    check.size = TableSize{*rowCount, *columnCount};
    return check;
}

TableGrid::TableGrid(TableSize size) : size_(size) {
    for (int box = 1; box <= kBoxes; ++box) {
        // Boxes run left to right, then down: box 5 gives row 4 / 3 + 1 = 2 and column 4 % 3 + 1 =
        // 2.
        rowOf_[Index(box)] = (box - 1) / kVisibleColumns + 1;
        colOf_[Index(box)] = (box - 1) % kVisibleColumns + 1;
    }
}

std::int64_t TableGrid::Key(int row, int column) const {
    // Cells are numbered row by row from 0. The column must lie within the grid: with two columns,
    // row 1 column 3 would share key 2 with row 2 column 1.
    return static_cast<std::int64_t>(row - 1) * size_.columns + (column - 1);
}

const std::string& TableGrid::Cells(int row, int column) const {
    static const std::string kEmpty;
    const auto found = cells_.find(Key(row, column));
    return found == cells_.end() ? kEmpty : found->second;
}

void TableGrid::SetCell(int row, int column, std::string_view text) {
    if (text.empty()) {
        cells_.erase(Key(row, column));
    } else {
        cells_.insert_or_assign(Key(row, column), std::string(text));
    }
}

bool TableGrid::BoxEnabled(int box) const {
    // Taken from the box's fixed place, not from rowOf_ and colOf_, so scrolling never changes
    // which boxes are enabled.
    const int visibleRow = (box - 1) / kVisibleColumns + 1;
    const int visibleColumn = (box - 1) % kVisibleColumns + 1;
    return visibleRow <= size_.rows && visibleColumn <= size_.columns;
}

std::string TableGrid::RowLabel(int visibleRow) const {
    return "Row " + std::to_string(RowOf((visibleRow - 1) * kVisibleColumns + 1));
}

std::string TableGrid::ColumnLabel(int visibleColumn) const {
    return "Column " + std::to_string(ColOf(visibleColumn));
}

int TableGrid::RowScrollMaximum() const {
    // The last value puts the last row at the bottom: 10 rows give 6, showing rows 7 to 10.
    return std::max(0, size_.rows - kVisibleRows);
}

int TableGrid::ColumnScrollMaximum() const {
    return std::max(0, size_.columns - kVisibleColumns);
}

void TableGrid::TableToArray(const BoxTexts& boxes) {
    for (int box = 1; box <= kBoxes; ++box) {
        if (BoxEnabled(box)) {
            SetCell(RowOf(box), ColOf(box), boxes[Index(box)]);
        }
    }
}

void TableGrid::ArrayToTable(BoxTexts& boxes) const {
    for (int box = 1; box <= kBoxes; ++box) {
        if (BoxEnabled(box)) {
            boxes[Index(box)] = Cells(RowOf(box), ColOf(box));
        }
    }
}

void TableGrid::ScrollRows(int value, BoxTexts& boxes) {
    // Clamping keeps the enabled boxes on rows that exist.
    value = std::clamp(value, 0, RowScrollMaximum());
    const int change = value - lastRowScroll_;
    lastRowScroll_ = value;
    // Must come before rowOf_ moves, or the texts would be stored under the new rows. Going from 2
    // to 5 moves box 1 from row 3 to row 6.
    TableToArray(boxes);
    for (int& row : rowOf_) {
        row += change;
    }
    ArrayToTable(boxes);
}

void TableGrid::ScrollColumns(int value, BoxTexts& boxes) {
    value = std::clamp(value, 0, ColumnScrollMaximum());
    const int change = value - lastColScroll_;
    lastColScroll_ = value;
    TableToArray(boxes);
    for (int& column : colOf_) {
        column += change;
    }
    ArrayToTable(boxes);
}

std::string ComposeTable(const TableGrid& grid, const TableOptions& options) {
    const auto rows = static_cast<std::size_t>(grid.Rows());
    const auto cells = rows * static_cast<std::size_t>(grid.Columns());
    std::string out;
    // Each row adds 13 characters of tags and line ends, each cell 11; cell texts come on top.
    out.reserve(40 + options.caption.size() + rows * 13 + cells * 11);

    out += kCrLf;
    out += options.border ? "<TABLE BORDER>" : "<TABLE>";
    out += kCrLf;
    if (!options.caption.empty()) {
        out += "<CAPTION> ";
        out += options.caption;
        out += " </Caption>";
        out += kCrLf;
    }
    for (int row = 1; row <= grid.Rows(); ++row) {
        out += "<TR>";
        out += kCrLf;
        for (int column = 1; column <= grid.Columns(); ++column) {
            // Row 1 is the heading row and column 1 the heading column; either option makes the
            // corner cell a TH.
            const bool heading =
                (row == 1 && options.rowHeading) || (column == 1 && options.colHeading);
            AppendCell(out, grid.Cells(row, column), heading);
        }
        out += "</TR>";
        out += kCrLf;
    }
    out += "</TABLE>";
    out += kCrLf;
    return out;
}

}  // namespace quillfen
