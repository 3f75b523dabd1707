#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillfen {

inline constexpr int kVisibleRows = 4;
inline constexpr int kVisibleColumns = 3;
inline constexpr int kBoxes = kVisibleRows * kVisibleColumns;
inline constexpr int kMaxTableSide = 32767;
inline constexpr std::int64_t kMaxTableCells = 100000;
inline constexpr char kTableTitle[] = "Quillfen - Table";

struct TableSize {
    int rows = 0;
    int columns = 0;
};

// The numbers typed for Rows and Columns, read before the grid is built.
struct TableSizeCheck {
    enum class Field { Rows, Columns };
    std::optional<TableSize> size;  // set when both are accepted
    Field field = Field::Rows;      // otherwise the field to correct
    std::string message;            // and what would be accepted
};

// Each side must be a whole number from 1 to 32,767 and the table may have at
// most 100,000 cells. Spaces around the digits are allowed.
TableSizeCheck CheckTableSize(std::string_view rows, std::string_view columns);

// The texts of the twelve visible boxes Text1 to Text12, four rows of three.
using BoxTexts = std::array<std::string, kBoxes>;

// The table window's grid: the cell texts and which block of four rows and
// three columns the visible boxes show. Boxes are numbered 1 to 12, grid rows
// and columns from 1. Only cells that hold text are stored.
class TableGrid {
  public:
    // The grid as Create builds it: empty, the boxes on its top-left corner.
    explicit TableGrid(TableSize size);

    int Rows() const { return size_.rows; }
    int Columns() const { return size_.columns; }

    const std::string& Cells(int row, int column) const;
    void SetCell(int row, int column, std::string_view text);
    std::size_t StoredCells() const { return cells_.size(); }

    int RowOf(int box) const { return rowOf_[Index(box)]; }
    int ColOf(int box) const { return colOf_[Index(box)]; }
    // A box is enabled when its place in the window lies inside the grid.
    bool BoxEnabled(int box) const;
    bool RowLabelEnabled(int visibleRow) const { return visibleRow <= size_.rows; }
    bool ColumnLabelEnabled(int visibleColumn) const { return visibleColumn <= size_.columns; }
    // "Row n" / "Column n" for the grid row or column a visible row or column shows.
    std::string RowLabel(int visibleRow) const;
    std::string ColumnLabel(int visibleColumn) const;

    bool RowScrollEnabled() const { return size_.rows >= kVisibleRows; }
    int RowScrollMaximum() const;
    bool ColumnScrollEnabled() const { return size_.columns >= kVisibleColumns; }
    int ColumnScrollMaximum() const;

    // The enabled boxes' texts into the cells they show. Text1 is always enabled.
    void TableToArray(const BoxTexts& boxes);
    // The cells into the enabled boxes that show them; disabled boxes keep theirs.
    void ArrayToTable(BoxTexts& boxes) const;

    // A new scroll-bar value: the boxes' texts go back to their cells, the
    // window moves by the difference from the last value and the boxes show
    // the cells now under them.
    void ScrollRows(int value, BoxTexts& boxes);
    void ScrollColumns(int value, BoxTexts& boxes);

  private:
    static std::size_t Index(int box) { return static_cast<std::size_t>(box - 1); }
    std::int64_t Key(int row, int column) const;

    TableSize size_;
    std::unordered_map<std::int64_t, std::string> cells_;
    std::array<int, kBoxes> rowOf_{};
    std::array<int, kBoxes> colOf_{};
    int lastRowScroll_ = 0;
    int lastColScroll_ = 0;
};

struct TableOptions {
    bool border = true;
    std::string caption;  // no CAPTION line when empty
    bool rowHeading = false;
    bool colHeading = false;
};

// The whole TABLE element, starting and ending with CR LF.
std::string ComposeTable(const TableGrid& grid, const TableOptions& options);

}  // namespace quillfen
