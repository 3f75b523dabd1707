/*
 * Checks a table from the typed size to the finished TABLE element. CheckTableSize turns two
 * strings into a size or a message with the field to blame; TableGrid then shows a window of four
 * rows by three columns through twelve text boxes. Scrolling first stores the boxes' text in the
 * cells at the old position, then refills the boxes from the new one. ComposeTable finally writes
 * the grid out cell by cell. Box, row and column numbers count from 1, but a BoxTexts index counts
 * from 0.
 */
#include "builders/table_fragment.h"

#include <gtest/gtest.h>

namespace quillfen::testing {
namespace {

// ---- The size typed for Rows and Columns --------------------------------

constexpr char kRowsMessage[] = "Rows must be a whole number from 1 to 32,767.";
constexpr char kColumnsMessage[] = "Columns must be a whole number from 1 to 32,767.";
constexpr char kCellsMessage[] =
    "A table can have at most 100,000 cells: Rows times Columns must not be more.";

struct SizeCase {
    const char* rows;
    const char* columns;
    // 0 can serve as the mark because no accepted size has it.
    int wantRows;  // 0: refused
    int wantColumns;
    // Compared only for refused sizes, so the value in accepted cases has no effect.
    TableSizeCheck::Field field;
    const char* message;
};

// The case as the test's name shows it.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << "rows " << ::testing::PrintToString(std::string(c.rows)) << ", columns "
         << ::testing::PrintToString(std::string(c.columns));
}

class CheckTableSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CheckTableSizeTest, AcceptsWholeNumbersInRange) {
    const SizeCase& c = GetParam();
    const TableSizeCheck check = CheckTableSize(c.rows, c.columns);
    if (c.wantRows == 0) {
        EXPECT_FALSE(check.size.has_value());
        EXPECT_EQ(check.field, c.field);
        EXPECT_EQ(check.message, c.message);
    } else {
        // Stops the test here when the size was refused, since the lines below read through the
        // optional.
        ASSERT_TRUE(check.size.has_value()) << check.message;
        EXPECT_EQ(check.size->rows, c.wantRows);
        EXPECT_EQ(check.size->columns, c.wantColumns);
    }
}

using F = TableSizeCheck::Field;
// Spaces and tabs around a number and leading zeros are accepted, but signs, fractions and inner
// spaces are not. Rows are judged before Columns, so 0 by 0 blames Rows, and the cell limit comes
// after both ranges: 100001 by 1 gets the Rows message. The limit itself is allowed: 100 by 1000
// is exactly 100,000 cells. 316 by 316 is 99,856 and passes, while 317 by 316 is 100,172 and is
// refused with Rows as the field.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CheckTableSizeTest,
    ::testing::Values(SizeCase{"4", "3", 4, 3, F::Rows, ""}, SizeCase{"1", "1", 1, 1, F::Rows, ""},
                      SizeCase{" 12\t", " 007 ", 12, 7, F::Rows, ""},
                      SizeCase{"32767", "3", 32767, 3, F::Rows, ""},
                      SizeCase{"3", "32767", 3, 32767, F::Rows, ""},
                      SizeCase{"316", "316", 316, 316, F::Rows, ""},
                      SizeCase{"100", "1000", 100, 1000, F::Rows, ""},
                      SizeCase{"", "3", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"  ", "3", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"four", "3", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"0", "3", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"-1", "3", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"+2", "3", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"2.5", "3", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"1 2", "3", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"32768", "1", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"99999999999999999999", "1", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"4", "", 0, 0, F::Columns, kColumnsMessage},
                      SizeCase{"4", "0", 0, 0, F::Columns, kColumnsMessage},
                      SizeCase{"4", "3x", 0, 0, F::Columns, kColumnsMessage},
                      SizeCase{"4", "40000", 0, 0, F::Columns, kColumnsMessage},
                      SizeCase{"0", "0", 0, 0, F::Rows, kRowsMessage},
                      SizeCase{"317", "316", 0, 0, F::Rows, kCellsMessage},
                      SizeCase{"32767", "32767", 0, 0, F::Rows, kCellsMessage},
                      SizeCase{"100001", "1", 0, 0, F::Rows, kRowsMessage}));

// ---- The grid as Create leaves it ----------------------------------------

// Which of the boxes Text1..Text12 are enabled, as a row of 1s and 0s in
// four groups of three, and the scroll bars.
struct CreateCase {
    int rows;
    int columns;
    const char* boxes;
    const char* rowLabels;     // Label1..Label4 enabled
    const char* columnLabels;  // Label5..Label7 enabled
    // The bar for rows is enabled from four rows on, and its maximum is the row count less the
    // four visible ones.
    bool vertical;
    int verticalMax;
    // The same for columns, with three visible: 5 columns give a maximum of 2.
    bool horizontal;
    int horizontalMax;
};

// The case as the test's name shows it.
void PrintTo(const CreateCase& c, std::ostream* out) {
    *out << c.rows << " by " << c.columns;
}

std::string EnabledBoxes(const TableGrid& grid) {
    std::string out;
    for (int box = 1; box <= kBoxes; ++box) {
        out += grid.BoxEnabled(box) ? '1' : '0';
        // Box 12 also ends a group, but gets no space, so that the result matches the expected
        // strings exactly.
        if (box % 3 == 0 && box < kBoxes) {
            out += ' ';
        }
    }
    return out;
}

class TableGridCreateTest : public ::testing::TestWithParam<CreateCase> {};

TEST_P(TableGridCreateTest, EnablesTheBoxesInsideTheGrid) {
    const CreateCase& c = GetParam();
    const TableGrid grid({c.rows, c.columns});
    EXPECT_EQ(EnabledBoxes(grid), c.boxes);
    std::string rowLabels;
    std::string columnLabels;
    for (int r = 1; r <= kVisibleRows; ++r) {
        rowLabels += grid.RowLabelEnabled(r) ? '1' : '0';
    }
    for (int col = 1; col <= kVisibleColumns; ++col) {
        columnLabels += grid.ColumnLabelEnabled(col) ? '1' : '0';
    }
    EXPECT_EQ(rowLabels, c.rowLabels);
    EXPECT_EQ(columnLabels, c.columnLabels);
    EXPECT_EQ(grid.RowScrollEnabled(), c.vertical);
    EXPECT_EQ(grid.RowScrollMaximum(), c.verticalMax);
    EXPECT_EQ(grid.ColumnScrollEnabled(), c.horizontal);
    EXPECT_EQ(grid.ColumnScrollMaximum(), c.horizontalMax);
    // Creating a grid stores no cells, whatever its size; empty cells are implied.
    EXPECT_EQ(grid.StoredCells(), 0u);
}

// 3 by 2 enables the first two boxes in each of the first three groups. A grid that just fills the
// window, 4 by 3, has both bars enabled although their maximum is 0; one row or column fewer
// disables the bar.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TableGridCreateTest,
    ::testing::Values(CreateCase{1, 1, "100 000 000 000", "1000", "100", false, 0, false, 0},
                      CreateCase{4, 3, "111 111 111 111", "1111", "111", true, 0, true, 0},
                      CreateCase{3, 2, "110 110 110 000", "1110", "110", false, 0, false, 0},
                      CreateCase{2, 1, "100 100 000 000", "1100", "100", false, 0, false, 0},
                      CreateCase{1, 5, "111 000 000 000", "1000", "111", false, 0, true, 2},
                      CreateCase{6, 1, "100 100 100 100", "1111", "100", true, 2, false, 0},
                      CreateCase{100, 100, "111 111 111 111", "1111", "111", true, 96, true, 97}));

TEST(TableGrid, CreateMapsTheBoxesOntoTheTopLeftCorner) {
    const TableGrid grid({10, 10});
    for (int box = 1; box <= kBoxes; ++box) {
        // Boxes run along the rows: box 5 is row 4 / 3 + 1 = 2, column 4 % 3 + 1 = 2.
        EXPECT_EQ(grid.RowOf(box), (box - 1) / 3 + 1) << box;
        EXPECT_EQ(grid.ColOf(box), (box - 1) % 3 + 1) << box;
    }
    EXPECT_EQ(grid.RowLabel(4), "Row 4");
    EXPECT_EQ(grid.ColumnLabel(3), "Column 3");
}

// ---- Scrolling and the boxes ---------------------------------------------

BoxTexts Typed(std::initializer_list<std::pair<int, const char*>> texts) {
    BoxTexts boxes;
    for (const auto& [box, text] : texts) {
        // Box 1 is element 0. Boxes that are not named stay empty, so comparing with a Typed value
        // also checks that the others are blank.
        boxes[box - 1] = text;
    }
    return boxes;
}

TEST(TableGrid, ScrollingRowsDownAndBackRestoresWhatWasTyped) {
    TableGrid grid({6, 3});
    BoxTexts boxes = Typed({{1, "r1c1"}, {3, "r1c3"}, {4, "r2c1"}, {12, "r4c3"}});

    // The boxes go in with what was typed and come back with what the new position shows. Row 4
    // less the scroll of 2 is visible row 2, so the text of box 12 moves to box 6.
    grid.ScrollRows(2, boxes);
    EXPECT_EQ(grid.RowLabel(1), "Row 3");
    EXPECT_EQ(grid.RowLabel(2), "Row 4");
    EXPECT_EQ(grid.RowLabel(3), "Row 5");
    EXPECT_EQ(grid.RowLabel(4), "Row 6");
    // Grid row 4 now shows in the second visible row.
    EXPECT_EQ(boxes, Typed({{6, "r4c3"}}));

    // Element 10 is box 11, visible row 4 and column 2. With the scroll at 2 that is grid row 6,
    // which the next scroll must store before it refills the boxes.
    boxes[10] = "r6c2";
    grid.ScrollRows(0, boxes);
    EXPECT_EQ(boxes, Typed({{1, "r1c1"}, {3, "r1c3"}, {4, "r2c1"}, {12, "r4c3"}}));
    EXPECT_EQ(grid.RowLabel(1), "Row 1");
    EXPECT_EQ(grid.Cells(6, 2), "r6c2");
    EXPECT_EQ(grid.StoredCells(), 5u);
}

TEST(TableGrid, ScrollingMovesByTheDifferenceFromTheLastValue) {
    TableGrid grid({5, 20});
    grid.SetCell(2, 9, "x");
    BoxTexts boxes;
    grid.ScrollColumns(3, boxes);
    // The value is a position, not a step: 6 after 3 puts column 7 first, not column 10.
    grid.ScrollColumns(6, boxes);
    EXPECT_EQ(grid.ColumnLabel(1), "Column 7");
    EXPECT_EQ(grid.ColumnLabel(3), "Column 9");
    EXPECT_EQ(boxes[5], "x");  // visible row 2, visible column 3
    grid.ScrollColumns(7, boxes);
    EXPECT_EQ(grid.ColumnLabel(1), "Column 8");
    EXPECT_EQ(boxes[4], "x");  // visible row 2, visible column 2
    // This box now shows column 10, which is empty, so the x it held before must be cleared.
    EXPECT_EQ(boxes[5], "");
}

TEST(TableGrid, ScrollValuesOutsideTheBarStayInsideTheGrid) {
    TableGrid grid({6, 4});
    BoxTexts boxes;
    // Held to the maximum, 6 - 4 = 2, so box 12 lands on row 4 + 2 = 6. The negative column value
    // is held to 0.
    grid.ScrollRows(50, boxes);
    grid.ScrollColumns(-3, boxes);
    EXPECT_EQ(grid.RowOf(12), 6);
    EXPECT_EQ(grid.ColOf(1), 1);
}

TEST(TableGrid, DisabledBoxesAreNeitherReadNorWritten) {
    TableGrid grid({1, 2});
    BoxTexts boxes = Typed({{1, "a"}, {2, "b"}, {3, "outside"}, {4, "below"}});
    // Copies from the boxes into the cells. In a grid of one row and two columns only boxes 1 and
    // 2 count, so the text in boxes 3 and 4 is not stored.
    grid.TableToArray(boxes);
    EXPECT_EQ(grid.StoredCells(), 2u);
    EXPECT_EQ(grid.Cells(1, 1), "a");
    EXPECT_EQ(grid.Cells(1, 2), "b");

    BoxTexts shown = Typed({{3, "outside"}, {4, "below"}});
    // Copies the other way, from the cells into the boxes, and leaves the text in boxes 3 and 4
    // alone.
    grid.ArrayToTable(shown);
    EXPECT_EQ(shown, boxes);
}

TEST(TableGrid, KeepsOnlyCellsThatHoldText) {
    TableGrid grid({30000, 3});
    BoxTexts boxes = Typed({{2, "x"}});
    // 29,996 is the bar's maximum for 30,000 rows. The values run 1, 998, 1995 and so on to
    // 29,911, and no two stops show the same row, so no x overwrites another.
    for (int value = 1; value <= 29996; value += 997) {
        // Typed again each time because the scroll has refilled the boxes from empty cells.
        boxes[1] = "x";
        grid.ScrollRows(value, boxes);
    }
    // One cell typed before each of the 31 scrolls, out of 90,000.
    EXPECT_EQ(grid.StoredCells(), 31u);
    // The second scroll went to 998, so the x typed before the third one belongs to row 999.
    EXPECT_EQ(grid.Cells(999, 2), "x");

    // Setting a stored cell to empty drops it, from 31 to 30. Doing so to a cell that was never
    // stored must not add one.
    grid.SetCell(1, 2, "");
    grid.SetCell(7, 3, "");
    EXPECT_EQ(grid.Cells(1, 2), "");
    EXPECT_EQ(grid.StoredCells(), 30u);
}

// ---- The TABLE element ---------------------------------------------------

TableGrid Filled(int rows, int columns, std::initializer_list<const char*> texts) {
    TableGrid grid({rows, columns});
    int index = 0;
    for (const char* text : texts) {
        // Fills along the rows: with two columns, index 2 goes to row 2, column 1. Cells beyond
        // the given texts stay empty.
        grid.SetCell(index / columns + 1, index % columns + 1, text);
        ++index;
    }
    return grid;
}

struct ComposeCase {
    const char* name;
    TableGrid grid;
    // Initialised as border, caption, headings in the first row, headings in the first column.
    // Left empty, it means a border and nothing else.
    TableOptions options;
    std::string fragment;
};

// The case as the test's name shows it.
void PrintTo(const ComposeCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposeTableTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTableTest, WritesTheWholeElement) {
    const ComposeCase& c = GetParam();
    EXPECT_EQ(ComposeTable(c.grid, c.options), c.fragment);
}

// The first heading flag turns the whole top row into TH cells, the second the first cell of each
// row; with both, the top left cell is still written once. An empty caption leaves out the CAPTION
// line, while a single space keeps it. Cell and caption text is not escaped.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComposeTableTest,
    ::testing::Values(
        ComposeCase{"WorkedExample",
                    Filled(2, 2, {"a", "b", "c", "d"}),
                    {true, "Prices", true, false},
                    "\r\n<TABLE BORDER>\r\n<CAPTION> Prices </Caption>\r\n"
                    "<TR>\r\n<TH>a</TH>\r\n<TH>b</TH>\r\n</TR>\r\n"
                    "<TR>\r\n<TD>c</TD>\r\n<TD>d</TD>\r\n</TR>\r\n</TABLE>\r\n"},
        ComposeCase{"WorkedExampleWithColumnHeading",
                    Filled(2, 2, {"a", "b", "c", "d"}),
                    {true, "Prices", true, true},
                    "\r\n<TABLE BORDER>\r\n<CAPTION> Prices </Caption>\r\n"
                    "<TR>\r\n<TH>a</TH>\r\n<TH>b</TH>\r\n</TR>\r\n"
                    "<TR>\r\n<TH>c</TH>\r\n<TD>d</TD>\r\n</TR>\r\n</TABLE>\r\n"},
        ComposeCase{"OneByOneEmpty",
                    Filled(1, 1, {}),
                    {},
                    "\r\n<TABLE BORDER>\r\n<TR>\r\n<TD></TD>\r\n</TR>\r\n</TABLE>\r\n"},
        ComposeCase{"BorderOffBothHeadings",
                    Filled(2, 3, {"1", "2", "3", "4", "5", "6"}),
                    {false, "", true, true},
                    "\r\n<TABLE>\r\n"
                    "<TR>\r\n<TH>1</TH>\r\n<TH>2</TH>\r\n<TH>3</TH>\r\n</TR>\r\n"
                    "<TR>\r\n<TH>4</TH>\r\n<TD>5</TD>\r\n<TD>6</TD>\r\n</TR>\r\n</TABLE>\r\n"},
        ComposeCase{"CaptionOfOneSpace",
                    Filled(1, 1, {"x"}),
                    {true, " ", false, false},
                    "\r\n<TABLE BORDER>\r\n<CAPTION>   </Caption>\r\n"
                    "<TR>\r\n<TD>x</TD>\r\n</TR>\r\n</TABLE>\r\n"},
        ComposeCase{"ColumnHeadingOnly",
                    Filled(2, 2, {"a", "b", "c", "d"}),
                    {true, "", false, true},
                    "\r\n<TABLE BORDER>\r\n"
                    "<TR>\r\n<TH>a</TH>\r\n<TD>b</TD>\r\n</TR>\r\n"
                    "<TR>\r\n<TH>c</TH>\r\n<TD>d</TD>\r\n</TR>\r\n</TABLE>\r\n"},
        ComposeCase{"TextWrittenAsTyped",
                    Filled(1, 2, {" <b>&", ""}),
                    {true, "a\"b", false, false},
                    "\r\n<TABLE BORDER>\r\n<CAPTION> a\"b </Caption>\r\n"
                    "<TR>\r\n<TD> <b>&</TD>\r\n<TD></TD>\r\n</TR>\r\n</TABLE>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComposeTable, EveryCellOfALargeTableInOrder) {
    TableGrid grid({300, 300});
    // The last cell is set before the first, so the order of the output cannot come from the order
    // of the calls.
    grid.SetCell(300, 300, "last");
    grid.SetCell(1, 1, "first");
    const std::string table = ComposeTable(grid, {});
    // 2 for the leading CRLF, 16 for the TABLE line, 13 a row for its TR lines, 11 for each empty
    // TD line, 9 for the letters of the two texts and 10 for the closing line.
    EXPECT_EQ(table.size(), 2u + 16 + 300 * 13 + 300 * 300 * 11 + 9 + 10);
    EXPECT_EQ(table.find("<TD>"), table.find("<TD>first</TD>"));
    EXPECT_EQ(table.rfind("<TD>"), table.find("<TD>last</TD>"));
}

}  // namespace
}  // namespace quillfen::testing
