/*
 * Works the Table window from its collapsed opening state through Create, typing and scrolling to
 * Ok or Cancel, and compares the HTML that lands in a text buffer. Run() opens the window, hands
 * it to a test's function and closes it if that function did not. Inside, the helpers find
 * controls by object name and act on them with simulated input. Create must come before Ok or
 * scrolling, because those controls are disabled until a grid exists. Results are read after Run()
 * returns, from the buffer around the caret and from the recorded prompts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "support/scripted_prompts.h"
#include "windows/table_dialog.h"

namespace quillfen::testing {
namespace {

// At 15 twips to the pixel (96 dots per inch) the window is 828 twips tall
// collapsed and 5064 twips once the grid is open.
constexpr int kCollapsedPixels = 55;
// Heights round to the nearest pixel: 828 / 15 = 55.2 gives 55, and 5064 / 15 = 337.6 gives 338.
constexpr int kExpandedPixels = 338;

// A missing control is reported by name and null is still returned. The default type is enough for
// checks such as isEnabled(); text and values need the exact class.
template <typename T = QWidget>
T* Find(QWidget* dialog, const QString& name) {
    auto* widget = dialog->findChild<T*>(name);
    if (widget == nullptr) {
        ADD_FAILURE() << "no control " << name.toStdString();
    }
    return widget;
}

// Boxes are numbered from 1 along rows of three, so the box at view row r and column c is 3 * (r -
// 1) + c: row 2, column 3 is Text6.
QLineEdit* Box(QWidget* dialog, int k) {
    return Find<QLineEdit>(dialog, QStringLiteral("Text%1").arg(k));
}

// Asks the window for its own focus control, and gives an empty string when there is none.
std::string FocusName(QWidget* dialog) {
    QWidget* focus = dialog->focusWidget();
    return focus ? focus->objectName().toStdString() : std::string();
}

// The names the Tab key visits from the focused control, `count` presses.
std::string Tabbing(QWidget* dialog, int count) {
    // The focused control is looked up anew for each press, since the previous one moved it. The
    // starting control is not listed: from Text13 the first name is Text14.
    std::string order;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        order += (i == 0 ? "" : " ") + FocusName(dialog);
    }
    return order;
}

void Type(QWidget* dialog, const char* name, const char* text) {
    auto* field = Find<QLineEdit>(dialog, QString::fromLatin1(name));
    // Clearing first matters because the size fields open filled in: typing "2" after "4" would
    // make "42". With an empty `text` the field is left blank, which the bad size cases rely on.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::fromLatin1(text));
}

void Click(QWidget* dialog, const char* name) {
    QTest::mouseClick(Find<QWidget>(dialog, QString::fromLatin1(name)), Qt::LeftButton);
}

// Says nothing about whether the grid was built, so the same steps serve for sizes that must be
// refused.
void Create(QWidget* dialog, const char* rows, const char* columns) {
    Type(dialog, "Text13", rows);
    Type(dialog, "Text14", columns);
    Click(dialog, "Command1");
}

class TableDialogTest : public ::testing::Test {
  protected:
    // The caret between the two letters gives the inserted text a known neighbour on both sides.
    // The focus is dropped so that its return can be checked.
    void SetUp() override {
        buffer.SetText("ab");
        ASSERT_TRUE(buffer.SetSelStart(1));
        buffer.LoseFocus();
    }

    // Opens the window from the Table button, hands it to `interact`, and
    // closes it afterwards unless `interact` already did.
    void Run(const std::function<void(QDialog*)>& interact) {
        // The scale is handed over when the window opens, so a test that changes it must do so
        // before calling Run().
        DriveModalThenClose([&] { ShowTableBuilder(nullptr, buffer, prompts, scale); }, interact);
    }

    // What Ok put between "a" and "b".
    std::string Inserted() const {
        const std::string text = buffer.Text();
        // Cuts off the first and last characters. An untouched "ab" gives an empty string, and a
        // text too short to hold both letters is returned whole so that the failure shows it.
        return text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
    }

    TextBuffer buffer;
    ScriptedPrompts prompts;
    TwipsScale scale;
};

TEST_F(TableDialogTest, OpensCollapsedAndCreateGrowsItAndFixesTheSize) {
    Run([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Quillfen - Table");
        EXPECT_EQ(dialog->height(), kCollapsedPixels);
        EXPECT_EQ(Find<QLineEdit>(dialog, "Text13")->text(), "4");
        EXPECT_EQ(Find<QLineEdit>(dialog, "Text14")->text(), "3");
        EXPECT_TRUE(Find<QCheckBox>(dialog, "Border")->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "RowHeading")->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "ColHeading")->isChecked());
        // Nothing can insert or scroll before there is a grid.
        EXPECT_FALSE(Find(dialog, "Command2")->isEnabled());
        EXPECT_FALSE(Find(dialog, "VScroll1")->isEnabled());
        EXPECT_FALSE(Find(dialog, "HScroll1")->isEnabled());

        EXPECT_EQ(FocusName(dialog), "Text13");
        // The grid's boxes can take the focus even while the window is collapsed, so text may
        // reach them before Create.
        EXPECT_EQ(Tabbing(dialog, 5), "Text14 Command1 TblCaption Text1 Text2");

        Click(dialog, "Command1");
        EXPECT_EQ(dialog->height(), kExpandedPixels);
        // With the size fields, their labels and Create all disabled, the grid cannot be given
        // another size in this window.
        for (const char* name : {"Text13", "Text14", "Command1", "Label8", "Label9"}) {
            EXPECT_FALSE(Find(dialog, name)->isEnabled()) << name;
        }
        EXPECT_TRUE(Find(dialog, "Command2")->isEnabled());
        EXPECT_EQ(FocusName(dialog), "TblCaption");
        // Nineteen presses visit the other controls, the twentieth comes back to the caption and
        // three more start the second round. The caption is still a stop because its text has not
        // changed yet.
        EXPECT_EQ(Tabbing(dialog, 23),
                  "Text1 Text2 Text3 Text4 Text5 Text6 Text7 Text8 Text9 Text10 Text11 Text12 "
                  "VScroll1 HScroll1 ColHeading RowHeading Border Command2 Command3 TblCaption "
                  "Text1 Text2 Text3");
    });
}

// One scale with the two heights it must give. The printer makes a failing case show its scale
// instead of raw bytes.
struct ScaleCase {
    int twipsPerPixelY;
    int collapsed;
    int expanded;
    friend void PrintTo(const ScaleCase& c, std::ostream* out) {
        *out << c.twipsPerPixelY << " twips per pixel";
    }
};

class TableDialogScaleTest : public TableDialogTest,
                             public ::testing::WithParamInterface<ScaleCase> {};

// The heights follow the scale the program was given, not the screen the
// window happens to be on (the offscreen screen is always 96 dots per inch).
TEST_P(TableDialogScaleTest, HeightsFollowTheGivenScale) {
    // Set before Run(), because the window takes its heights from the scale it is opened with.
    scale.TwipsPerPixelY = GetParam().twipsPerPixelY;
    Run([](QDialog* dialog) {
        EXPECT_EQ(dialog->height(), GetParam().collapsed);
        Click(dialog, "Command1");
        EXPECT_EQ(dialog->height(), GetParam().expanded);
    });
}

// At 12 twips both heights divide evenly, 828 / 12 = 69 and 5064 / 12 = 422. At 10 they round in
// opposite directions: 82.8 to 83 and 506.4 to 506.
INSTANTIATE_TEST_SUITE_P(Scales, TableDialogScaleTest,
                         ::testing::Values(ScaleCase{15, kCollapsedPixels, kExpandedPixels},
                                           ScaleCase{12, 69, 422}, ScaleCase{10, 83, 506}));

TEST_F(TableDialogTest, TheCaptionLeavesTheTabOrderAtItsFirstChange) {
    Run([](QDialog* dialog) {
        Create(dialog, "2", "2");
        QTest::keyClicks(Find(dialog, "TblCaption"), "P");
        // Leaving the Tab order must not throw the user out of the field in the middle of typing.
        EXPECT_EQ(FocusName(dialog), "TblCaption");
        // Command3 is the last stop, so Tab from it wraps round. Landing on Text1 shows that the
        // caption is skipped forwards, and Shift+Tab from Text1 checks the same backwards.
        Find(dialog, "Command3")->setFocus();
        EXPECT_EQ(Tabbing(dialog, 2), "Text1 Text2");
        Find(dialog, "Text1")->setFocus();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(FocusName(dialog), "Command3");
    });
}

// What Create enables: the boxes, labels and scroll bars inside the grid.
struct CreateCase {
    const char* rows;
    const char* columns;
    const char* enabled;  // Text1..Text12 in rows of three, Label1..4, Label5..7
    // A bar is enabled once the table fills the view in its direction, at 4 rows or 3 columns,
    // even if there is nowhere to go: 4 by 3 expects both bars enabled with both maximums 0.
    bool vertical;
    bool horizontal;
};

// The case as the test's name shows it.
void PrintTo(const CreateCase& c, std::ostream* out) {
    *out << c.rows << " by " << c.columns;
}

class TableDialogCreateTest : public TableDialogTest,
                              public ::testing::WithParamInterface<CreateCase> {};

TEST_P(TableDialogCreateTest, DisablesWhatLiesOutsideTheGrid) {
    const CreateCase& c = GetParam();
    Run([&](QDialog* dialog) {
        Create(dialog, c.rows, c.columns);
        // Builds the same pattern as the case holds. For 3 by 2 the boxes give "110 110 110 000",
        // and the labels add "1110 110" because Row 4 and Column 3 are outside the grid.
        QString enabled;
        for (int k = 1; k <= kBoxes; ++k) {
            enabled += Box(dialog, k)->isEnabled() ? '1' : '0';
            if (k % 3 == 0) {
                enabled += ' ';
            }
        }
        for (int label = 1; label <= 7; ++label) {
            enabled += Find(dialog, QStringLiteral("Label%1").arg(label))->isEnabled() ? '1' : '0';
            if (label == 4) {
                enabled += ' ';
            }
        }
        EXPECT_EQ(enabled, c.enabled);
        auto* vertical = Find<QScrollBar>(dialog, "VScroll1");
        auto* horizontal = Find<QScrollBar>(dialog, "HScroll1");
        EXPECT_EQ(vertical->isEnabled(), c.vertical);
        EXPECT_EQ(horizontal->isEnabled(), c.horizontal);
        // The view shows 4 rows and 3 columns, so the bars cover what is left over: 7 by 5 gives 3
        // and 2, and smaller tables stop at 0 instead of going negative.
        EXPECT_EQ(vertical->maximum(), std::max(0, std::atoi(c.rows) - 4));
        EXPECT_EQ(horizontal->maximum(), std::max(0, std::atoi(c.columns) - 3));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TableDialogCreateTest,
    ::testing::Values(CreateCase{"1", "1", "100 000 000 000 1000 100", false, false},
                      CreateCase{"4", "3", "111 111 111 111 1111 111", true, true},
                      CreateCase{"3", "2", "110 110 110 000 1110 110", false, false},
                      CreateCase{"7", "5", "111 111 111 111 1111 111", true, true}));

TEST_F(TableDialogTest, OkOfTheWorkedExampleInsertsOnceAndCloses) {
    Run([](QDialog* dialog) {
        Create(dialog, "2", "2");
        QTest::keyClicks(Find(dialog, "TblCaption"), "Prices");
        QTest::keyClicks(Box(dialog, 1), "a");
        QTest::keyClicks(Box(dialog, 2), "b");
        // The second row starts at box 4, not 3: box 3 is the unused third column of the first
        // row.
        QTest::keyClicks(Box(dialog, 4), "c");
        QTest::keyClicks(Box(dialog, 5), "d");
        // Turns the cells of the first row into TH. The border needs no click because it is
        // checked from the start.
        Click(dialog, "RowHeading");
        Click(dialog, "Command2");
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(Inserted(),
              "\r\n<TABLE BORDER>\r\n<CAPTION> Prices </Caption>\r\n"
              "<TR>\r\n<TH>a</TH>\r\n<TH>b</TH>\r\n</TR>\r\n"
              "<TR>\r\n<TD>c</TD>\r\n<TD>d</TD>\r\n</TR>\r\n</TABLE>\r\n");
    // One before the end of the text is just in front of "b", right after the table.
    EXPECT_EQ(buffer.SelStart(), static_cast<Pos>(buffer.Text().size()) - 1);
    EXPECT_TRUE(buffer.HasFocus());
}

TEST_F(TableDialogTest, EachOptionReachesTheTable) {
    Run([](QDialog* dialog) {
        Create(dialog, "2", "2");
        // A blank still counts as a caption. The three spaces expected below are the typed one and
        // the one written on each side of it.
        QTest::keyClicks(Find(dialog, "TblCaption"), " ");
        Click(dialog, "ColHeading");
        // Border starts checked, so this click removes the attribute. ColHeading makes the first
        // cell of each row a TH, and cells left empty still get their tags.
        Click(dialog, "Border");
        QTest::keyClicks(Box(dialog, 2), "b");
        Click(dialog, "Command2");
    });
    EXPECT_EQ(Inserted(),
              "\r\n<TABLE>\r\n<CAPTION>   </Caption>\r\n"
              "<TR>\r\n<TH></TH>\r\n<TD>b</TD>\r\n</TR>\r\n"
              "<TR>\r\n<TH></TH>\r\n<TD></TD>\r\n</TR>\r\n</TABLE>\r\n");
}

TEST_F(TableDialogTest, OneByOneTableAndTextTypedBeforeCreate) {
    Run([](QDialog* dialog) {
        QTest::keyClicks(Box(dialog, 1), "early");
        // Box 2 lies outside a 1 by 1 grid, so its text must not reach the table, while box 1
        // keeps what was typed before Create. The untouched caption adds no CAPTION line.
        QTest::keyClicks(Box(dialog, 2), "outside");
        Create(dialog, "1", "1");
        EXPECT_EQ(Box(dialog, 1)->text(), "early");
        Click(dialog, "Command2");
    });
    EXPECT_EQ(Inserted(), "\r\n<TABLE BORDER>\r\n<TR>\r\n<TD>early</TD>\r\n</TR>\r\n</TABLE>\r\n");
}

TEST_F(TableDialogTest, ScrollingSixRowsDownByTwoAndBack) {
    Run([](QDialog* dialog) {
        Create(dialog, "6", "3");
        QTest::keyClicks(Box(dialog, 1), "one");
        // Unscrolled, box 6 stands for row 2, column 3. The same box means row 4, column 3 once
        // the view moves down by two.
        QTest::keyClicks(Box(dialog, 6), "two");
        auto* vertical = Find<QScrollBar>(dialog, "VScroll1");
        EXPECT_EQ(vertical->maximum(), 2);

        // The view now starts at row 3. The boxes must give up the text of rows 1 and 2, which has
        // to be kept elsewhere, and show the empty cells of the rows they now stand for.
        vertical->setValue(2);
        QStringList labels;
        for (int label = 1; label <= 4; ++label) {
            labels << Find<QLabel>(dialog, QStringLiteral("Label%1").arg(label))->text();
        }
        EXPECT_EQ(labels.join(','), "Row 3,Row 4,Row 5,Row 6");
        EXPECT_TRUE(Box(dialog, 1)->text().isEmpty());
        EXPECT_TRUE(Box(dialog, 6)->text().isEmpty());
        // Box 12 is view row 4, column 3; with two rows scrolled away that is row 6, column 3.
        QTest::keyClicks(Box(dialog, 12), "six");

        // Back up one row at a time from the keyboard.
        vertical->setFocus();
        QTest::keyClick(vertical, Qt::Key_Up);
        QTest::keyClick(vertical, Qt::Key_Up);
        EXPECT_EQ(vertical->value(), 0);
        EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), "Row 1");
        EXPECT_EQ(Box(dialog, 1)->text(), "one");
        EXPECT_EQ(Box(dialog, 6)->text(), "two");
        // Ok is pressed with rows 1 to 4 in view, yet all six rows must be written, including
        // "six" below the view.
        Click(dialog, "Command2");
    });
    const std::string empty = "<TR>\r\n<TD></TD>\r\n<TD></TD>\r\n<TD></TD>\r\n</TR>\r\n";
    EXPECT_EQ(Inserted(),
              "\r\n<TABLE BORDER>\r\n"
              "<TR>\r\n<TD>one</TD>\r\n<TD></TD>\r\n<TD></TD>\r\n</TR>\r\n"
              "<TR>\r\n<TD></TD>\r\n<TD></TD>\r\n<TD>two</TD>\r\n</TR>\r\n" +
                  empty + empty + empty +
                  "<TR>\r\n<TD></TD>\r\n<TD></TD>\r\n<TD>six</TD>\r\n</TR>\r\n"
                  "</TABLE>\r\n");
}

TEST_F(TableDialogTest, ScrollingColumnsRenamesTheColumnLabels) {
    Run([](QDialog* dialog) {
        Create(dialog, "1", "5");
        auto* horizontal = Find<QScrollBar>(dialog, "HScroll1");
        // Five columns less the three in view make 2 the furthest position, which shows columns 3
        // to 5.
        horizontal->setValue(2);
        EXPECT_EQ(Find<QLabel>(dialog, "Label5")->text(), "Column 3");
        EXPECT_EQ(Find<QLabel>(dialog, "Label7")->text(), "Column 5");
        QTest::keyClicks(Box(dialog, 3), "e");
        Click(dialog, "Command2");
    });
    // Box 3 stood for column 5, so its text must close the row, directly after the empty fourth
    // cell.
    EXPECT_NE(Inserted().find("<TD></TD>\r\n<TD>e</TD>\r\n</TR>"), std::string::npos);
}

// A size that cannot be built: a message, the window stays collapsed with the
// field to correct selected, and Create works once it is corrected.
struct BadSizeCase {
    const char* rows;
    const char* columns;
    // The field the user has to correct; it must get the focus with its text selected.
    const char* field;
    const char* message;
};

// The case as the test's name shows it.
void PrintTo(const BadSizeCase& c, std::ostream* out) {
    *out << "rows " << ::testing::PrintToString(std::string(c.rows)) << ", columns "
         << ::testing::PrintToString(std::string(c.columns));
}

class TableDialogBadSizeTest : public TableDialogTest,
                               public ::testing::WithParamInterface<BadSizeCase> {};

TEST_P(TableDialogBadSizeTest, SaysWhatIsAcceptedAndStaysCollapsed) {
    const BadSizeCase& c = GetParam();
    Run([&](QDialog* dialog) {
        Create(dialog, c.rows, c.columns);
        // A refused size must leave everything as before Create: the height, the enabled size
        // field and button, and Ok still disabled.
        EXPECT_EQ(dialog->height(), kCollapsedPixels);
        auto* field = Find<QLineEdit>(dialog, QString::fromLatin1(c.field));
        EXPECT_TRUE(field->isEnabled());
        EXPECT_TRUE(Find(dialog, "Command1")->isEnabled());
        EXPECT_FALSE(Find(dialog, "Command2")->isEnabled());
        EXPECT_EQ(FocusName(dialog), c.field);
        // With the whole text selected, typing replaces it. For a blank field both sides are empty
        // and the check holds as well.
        EXPECT_EQ(field->selectedText(), field->text());

        Create(dialog, "2", "2");
        EXPECT_EQ(dialog->height(), kExpandedPixels);
    });
    // One message in total: the corrected 2 by 2 after it brings up none.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ScriptedPrompts::Shown::Kind::Inform);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - Table");
    EXPECT_EQ(prompts.shown()[0].text, c.message);
    EXPECT_EQ(buffer.Text(), "ab");
}

constexpr char kRows[] = "Rows must be a whole number from 1 to 32,767.";
constexpr char kColumns[] = "Columns must be a whole number from 1 to 32,767.";
constexpr char kCells[] =
    "A table can have at most 100,000 cells: Rows times Columns must not be more.";

// 32768 is one above the limit. In the last case both numbers are allowed on their own but 1000 *
// 101 = 101,000 cells is too many, and the correction is asked for in the rows field.
INSTANTIATE_TEST_SUITE_P(Sizes, TableDialogBadSizeTest,
                         ::testing::Values(BadSizeCase{"", "3", "Text13", kRows},
                                           BadSizeCase{"x", "3", "Text13", kRows},
                                           BadSizeCase{"0", "3", "Text13", kRows},
                                           BadSizeCase{"-2", "3", "Text13", kRows},
                                           BadSizeCase{"1.5", "3", "Text13", kRows},
                                           BadSizeCase{"32768", "3", "Text13", kRows},
                                           BadSizeCase{"4", "", "Text14", kColumns},
                                           BadSizeCase{"4", "0", "Text14", kColumns},
                                           BadSizeCase{"4", "99999", "Text14", kColumns},
                                           BadSizeCase{"1000", "101", "Text13", kCells}));

// Before Create, Enter in any field creates the grid; after it, Enter in a
// field presses nothing, so Ok is only reached by clicking it or from its own
// focus.
TEST_F(TableDialogTest, EnterCreatesButNeverPressesOk) {
    Run([](QDialog* dialog) {
        // The size fields are left alone, so the grid is the 4 by 3 they open with.
        QTest::keyClick(Find(dialog, "Text14"), Qt::Key_Return);
        EXPECT_EQ(dialog->height(), kExpandedPixels);
        EXPECT_EQ(FocusName(dialog), "TblCaption");
        QTest::keyClick(Find(dialog, "TblCaption"), Qt::Key_Return);
        QTest::keyClick(Box(dialog, 1), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
    });
    EXPECT_EQ(buffer.Text(), "ab");
}

TEST_F(TableDialogTest, CancelAndTheCloseBoxInsertNothingAndEscIsIgnored) {
    const std::vector<std::function<void(QDialog*)>> endings{
        [](QDialog* dialog) { Click(dialog, "Command3"); },
        [](QDialog* dialog) { dialog->close(); },
    };
    for (const auto& end : endings) {
        // The previous round returned the focus, so it must be dropped again for the check at the
        // end of this round to mean anything.
        buffer.LoseFocus();
        bool closed = false;
        Run([&](QDialog* dialog) {
            Create(dialog, "2", "2");
            QTest::keyClicks(Box(dialog, 1), "typed");
            QTest::keyClick(Box(dialog, 1), Qt::Key_Escape);
            EXPECT_TRUE(dialog->isVisible());
            end(dialog);
            // Read inside the script because Run() closes a window that is still open; afterwards
            // it could not be told which of the two had closed it.
            closed = !dialog->isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(buffer.Text(), "ab");
        EXPECT_TRUE(buffer.HasFocus());
    }
}

}  // namespace
}  // namespace quillfen::testing
