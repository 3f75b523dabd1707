/*
 * Builds an HTML table from typed sizes, cell texts and options, and inserts it into the editor
 * buffer. The window starts collapsed to its size fields; Create checks the size, makes grid_,
 * grows the window and turns on the rest. The fixed set of boxes is a view onto the table: each
 * scroll hands the texts to grid_ and takes back those of the new position. Ok stores the boxes a
 * last time and composes the markup. ScrollRows, ScrollColumns, ShowLabels and Ok use grid_
 * unchecked, so their controls must stay disabled until Create has succeeded.
 */
#include "windows/table_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <initializer_list>

#include "core/insert_markup.h"
#include "windows/builder_dialog.h"
#include "windows/builder_widgets.h"

namespace quillfen {
namespace {

// Heights of the window collapsed to its size fields and grown by Create.
constexpr int kCollapsedTwips = 828;
constexpr int kExpandedTwips = 5064;
constexpr int kWidthPixels = 440;

// The grid's boxes: a first column after the row labels, each box a step on.
constexpr int kBoxLeft = 78;
constexpr int kBoxTop = 24;
constexpr int kBoxWidth = 98;
constexpr int kBoxHeight = 24;
// Box width plus a gap of 4; the row step is the box height plus 2.
constexpr int kColumnStep = 102;
constexpr int kRowStep = 26;

QFrame* Frame(QWidget* parent, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(geometry);
    return frame;
}

std::string Bytes(const QLineEdit* field) {
    return field->text().toUtf8().toStdString();
}

}  // namespace

HTML_Table::HTML_Table(EditorBuffer& buffer, Prompts& prompts, const TwipsScale& scale,
                       QWidget* parent)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksDefault),
      buffer_(buffer),
      prompts_(prompts),
      scale_(scale) {
    setObjectName(QStringLiteral("HTML_Table"));
    setWindowTitle(QStringLiteral("Quillfen - Table"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    BuildSizeFrame();
    BuildCaptionFrame();
    BuildGridFrame();
    BuildOptionsFrame();
    // Needs the widgets of the four frames, so it follows the Build calls.
    SetTabOrder();
    // The frames further down exist already but lie outside the window. At 15 twips a pixel the
    // height is about 55 pixels, just past the size frame, which ends at 48.
    setFixedSize(kWidthPixels, TwipsToPixelsY(kCollapsedTwips));

    connect(createButton_, &QPushButton::clicked, this, &HTML_Table::Create);
    connect(okButton_, &QPushButton::clicked, this, &HTML_Table::Ok);
    connect(cancelButton_, &QPushButton::clicked, this, &HTML_Table::reject);
    connect(rowScroll_, &QScrollBar::valueChanged, this, &HTML_Table::ScrollRows);
    connect(columnScroll_, &QScrollBar::valueChanged, this, &HTML_Table::ScrollColumns);
    connect(captionField_, &QLineEdit::textChanged, this, &HTML_Table::CaptionEdited);

    rowsField_->setFocus();
    AllowAnyLength(*this);
}

void HTML_Table::BuildSizeFrame() {
    sizeFrame_ = Frame(this, QRect(6, 4, 428, 44));
    rowsField_ = Named(new QLineEdit(QStringLiteral("4"), sizeFrame_), QStringLiteral("Text13"));
    rowsField_->setGeometry(8, 10, 50, 24);
    rowsLabel_ = Named(new QLabel(QStringLiteral("Rows"), sizeFrame_), QStringLiteral("Label8"));
    rowsLabel_->setGeometry(64, 10, 50, 24);
    rowsLabel_->setBuddy(rowsField_);
    columnsField_ = Named(new QLineEdit(QStringLiteral("3"), sizeFrame_), QStringLiteral("Text14"));
    columnsField_->setGeometry(120, 10, 50, 24);
    columnsLabel_ =
        Named(new QLabel(QStringLiteral("Columns"), sizeFrame_), QStringLiteral("Label9"));
    columnsLabel_->setGeometry(176, 10, 70, 24);
    columnsLabel_->setBuddy(columnsField_);
    createButton_ = Named(new QPushButton(QString::fromUtf8("«Create»"), sizeFrame_),
                          QStringLiteral("Command1"));
    createButton_->setGeometry(310, 8, 110, 28);
    // Enter in any field creates the grid. Once Create is disabled no
    // button answers Enter unless it has the focus.
    createButton_->setDefault(true);
}

void HTML_Table::BuildCaptionFrame() {
    captionFrame_ = Frame(this, QRect(6, 54, 428, 44));
    captionLabel_ =
        Named(new QLabel(QStringLiteral("Table Caption ( blank for none )"), captionFrame_),
              QStringLiteral("Label10"));
    captionLabel_->setGeometry(8, 10, 200, 24);
    captionField_ = Named(new QLineEdit(captionFrame_), QStringLiteral("TblCaption"));
    captionField_->setAlignment(Qt::AlignCenter);
    captionField_->setGeometry(212, 10, 208, 24);
    captionLabel_->setBuddy(captionField_);
}

void HTML_Table::BuildGridFrame() {
    gridFrame_ = Frame(this, QRect(6, 104, 428, 148));
    for (int c = 0; c < kVisibleColumns; ++c) {
        auto* label = new QLabel(QStringLiteral("Column %1").arg(c + 1), gridFrame_);
        // Row labels are named from Label1 and column labels from Label5, while Label8 to Label10,
        // Text13 and Text14 belong to the other frames. The names stay distinct as long as at most
        // four rows and three columns are visible.
        label->setObjectName(QStringLiteral("Label%1").arg(5 + c));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(kBoxLeft + c * kColumnStep, 4, kBoxWidth, 18);
        columnLabels_[c] = label;
    }
    for (int r = 0; r < kVisibleRows; ++r) {
        const int top = kBoxTop + r * kRowStep;
        auto* label = new QLabel(QStringLiteral("Row %1").arg(r + 1), gridFrame_);
        label->setObjectName(QStringLiteral("Label%1").arg(1 + r));
        label->setGeometry(6, top, kBoxLeft - 10, kBoxHeight);
        rowLabels_[r] = label;
        for (int c = 0; c < kVisibleColumns; ++c) {
            // Boxes are numbered row by row, from 0 in boxes_ but from 1 in their names and in
            // grid_. With three visible columns, r = 1 and c = 2 give index 5, named Text6.
            const int box = r * kVisibleColumns + c;
            auto* field = new QLineEdit(gridFrame_);
            field->setObjectName(QStringLiteral("Text%1").arg(box + 1));
            field->setGeometry(kBoxLeft + c * kColumnStep, top, kBoxWidth, kBoxHeight);
            boxes_[box] = field;
        }
    }
    NameBoxes();
    // Far edges of the box area, from which the scroll bars are placed. With three columns and
    // four rows they are 78 + 204 + 98 = 380 and 24 + 78 + 24 = 126, which leaves room for both
    // bars inside the 428 by 148 frame.
    const int right = kBoxLeft + (kVisibleColumns - 1) * kColumnStep + kBoxWidth;
    const int bottom = kBoxTop + (kVisibleRows - 1) * kRowStep + kBoxHeight;
    rowScroll_ = Named(new QScrollBar(Qt::Vertical, gridFrame_), QStringLiteral("VScroll1"));
    rowScroll_->setGeometry(right + 4, kBoxTop, 18, bottom - kBoxTop);
    rowScroll_->setPageStep(kVisibleRows);
    columnScroll_ = Named(new QScrollBar(Qt::Horizontal, gridFrame_), QStringLiteral("HScroll1"));
    columnScroll_->setGeometry(kBoxLeft, bottom + 2, right - kBoxLeft, 16);
    columnScroll_->setPageStep(kVisibleColumns);
    for (QScrollBar* bar : {rowScroll_, columnScroll_}) {
        // An empty range also keeps the value at 0, so no scroll reaches grid_ before it exists.
        bar->setRange(0, 0);
        bar->setFocusPolicy(Qt::StrongFocus);
        // There is nothing to scroll before Create.
        bar->setEnabled(false);
    }
}

void HTML_Table::BuildOptionsFrame() {
    optionsFrame_ = new QGroupBox(QStringLiteral("Table Options"), this);
    optionsFrame_->setGeometry(6, 258, 316, 74);
    columnHeadingBox_ =
        Named(new QCheckBox(QStringLiteral("First Column is a heading"), optionsFrame_),
              QStringLiteral("ColHeading"));
    columnHeadingBox_->setGeometry(10, 22, 184, 22);
    rowHeadingBox_ = Named(new QCheckBox(QStringLiteral("First Row is a heading"), optionsFrame_),
                           QStringLiteral("RowHeading"));
    rowHeadingBox_->setGeometry(10, 46, 184, 22);
    borderBox_ =
        Named(new QCheckBox(QStringLiteral("Border"), optionsFrame_), QStringLiteral("Border"));
    borderBox_->setGeometry(210, 22, 96, 22);
    borderBox_->setChecked(true);

    okButton_ = Named(new QPushButton(QStringLiteral("&Ok"), this), QStringLiteral("Command2"));
    okButton_->setGeometry(334, 264, 100, 28);
    // There is no table to insert before Create.
    okButton_->setEnabled(false);
    cancelButton_ =
        Named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Command3"));
    cancelButton_->setGeometry(334, 298, 100, 28);
}

void HTML_Table::SetTabOrder() {
    QList<QWidget*> order{rowsField_, columnsField_, createButton_, captionField_};
    for (QLineEdit* box : boxes_) {
        order.append(box);
    }
    order << rowScroll_ << columnScroll_ << columnHeadingBox_ << rowHeadingBox_ << borderBox_
          << okButton_ << cancelButton_;
    // Qt links two widgets per call, so the chain is built pair by pair from the front.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

int HTML_Table::TwipsToPixelsY(int twips) const {
    return TwipsToPixels(twips, scale_.TwipsPerPixelY);
}

// Takes the texts of disabled boxes too, so index k always means box k + 1.
BoxTexts HTML_Table::ReadBoxes() const {
    BoxTexts texts;
    for (int k = 0; k < kBoxes; ++k) {
        texts[k] = Bytes(boxes_[k]);
    }
    return texts;
}

void HTML_Table::WriteBoxes(const BoxTexts& texts) {
    for (int k = 0; k < kBoxes; ++k) {
        const QString text = QString::fromUtf8(texts[k]);
        // setText moves the cursor and clears the undo history of a field, so boxes whose text
        // stays the same are left untouched.
        if (boxes_[k]->text() != text) {
            boxes_[k]->setText(text);
        }
    }
}

// Gives screen readers the table cell behind each box, which changes with scrolling. Before Create
// the cell follows from the position alone: with three visible columns, box 5 is row 4 / 3 + 1 =
// 2, column 4 % 3 + 1 = 2.
void HTML_Table::NameBoxes() {
    for (int box = 1; box <= kBoxes; ++box) {
        const int row = grid_ ? grid_->RowOf(box) : (box - 1) / kVisibleColumns + 1;
        const int column = grid_ ? grid_->ColOf(box) : (box - 1) % kVisibleColumns + 1;
        boxes_[box - 1]->setAccessibleName(
            QStringLiteral("Row %1, column %2").arg(row).arg(column));
    }
}

void HTML_Table::ShowLabels() {
    for (int r = 0; r < kVisibleRows; ++r) {
        rowLabels_[r]->setText(QString::fromStdString(grid_->RowLabel(r + 1)));
    }
    for (int c = 0; c < kVisibleColumns; ++c) {
        columnLabels_[c]->setText(QString::fromStdString(grid_->ColumnLabel(c + 1)));
    }
    NameBoxes();
}

void HTML_Table::Create() {
    const TableSizeCheck check = CheckTableSize(Bytes(rowsField_), Bytes(columnsField_));
    // A refused size leaves the window as it was, with the offending field selected for another
    // try.
    if (!check.size) {
        prompts_.Inform(kTableTitle, check.message);
        QLineEdit* field = check.field == TableSizeCheck::Field::Rows ? rowsField_ : columnsField_;
        field->setFocus();
        field->selectAll();
        return;
    }

    // The size is settled once: grid_ is not made again, as that would lose the texts it holds.
    createButton_->setEnabled(false);
    for (QWidget* control :
         std::initializer_list<QWidget*>{rowsField_, columnsField_, createButton_}) {
        // Takes the size controls out of the Tab order.
        control->setFocusPolicy(Qt::ClickFocus);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{rowsField_, columnsField_, rowsLabel_, columnsLabel_}) {
        control->setEnabled(false);
    }
    // At 15 twips a pixel this is about 338 pixels, just below the options frame, which ends at
    // 332. The width stays fixed as before.
    setFixedHeight(TwipsToPixelsY(kExpandedTwips));

    // Has to exist before the scroll bars get a range, since moving them goes straight to grid_.
    // Its box, row and column numbers start at 1, hence the k + 1, r + 1 and c + 1 below.
    const TableGrid& grid = grid_.emplace(*check.size);
    for (int k = 0; k < kBoxes; ++k) {
        boxes_[k]->setEnabled(grid.BoxEnabled(k + 1));
    }
    for (int r = 0; r < kVisibleRows; ++r) {
        rowLabels_[r]->setEnabled(grid.RowLabelEnabled(r + 1));
    }
    for (int c = 0; c < kVisibleColumns; ++c) {
        columnLabels_[c]->setEnabled(grid.ColumnLabelEnabled(c + 1));
    }
    rowScroll_->setMaximum(grid.RowScrollMaximum());
    rowScroll_->setEnabled(grid.RowScrollEnabled());
    columnScroll_->setMaximum(grid.ColumnScrollMaximum());
    columnScroll_->setEnabled(grid.ColumnScrollEnabled());
    okButton_->setEnabled(true);
    captionField_->setFocus();
}

void HTML_Table::ScrollRows(int value) {
    // Texts typed since the last scroll are in the boxes alone, so they are read before grid_
    // changes position. grid_ swaps them for the texts of the new rows, and the labels come last
    // because they depend on that position.
    BoxTexts texts = ReadBoxes();
    grid_->ScrollRows(value, texts);
    WriteBoxes(texts);
    ShowLabels();
}

void HTML_Table::ScrollColumns(int value) {
    // The same exchange as in ScrollRows, for columns.
    BoxTexts texts = ReadBoxes();
    grid_->ScrollColumns(value, texts);
    WriteBoxes(texts);
    ShowLabels();
}

void HTML_Table::CaptionEdited() {
    // Once the caption has been changed, Tab passes it by; a click still reaches it.
    captionField_->setFocusPolicy(Qt::ClickFocus);
}

void HTML_Table::Ok() {
    // Stores what the boxes show now; without this, edits made since the last scroll would be
    // missing from the markup.
    grid_->TableToArray(ReadBoxes());
    // The values are matched by position: border, caption, row heading, column heading. The two
    // headings are both bool, so swapping them would still compile.
    const TableOptions options{borderBox_->isChecked(), Bytes(captionField_),
                               rowHeadingBox_->isChecked(), columnHeadingBox_->isChecked()};
    InsertMarkup(buffer_, ComposeTable(*grid_, options));
    accept();
}

void ShowTableBuilder(QWidget* parent, EditorBuffer& buffer, Prompts& prompts,
                      const TwipsScale& scale) {
    // The dialog lives on the stack and keeps working with buffer and prompts, so it must be
    // finished when RunBuilderWindow returns.
    HTML_Table dialog(buffer, prompts, scale, parent);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
