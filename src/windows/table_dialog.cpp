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
    SetTabOrder();
    setFixedSize(kWidthPixels, TwipsToPixelsY(kCollapsedTwips));

    connect(Command1, &QPushButton::clicked, this, &HTML_Table::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &HTML_Table::Command2Click);
    connect(Command3, &QPushButton::clicked, this, &HTML_Table::reject);
    connect(VScroll1, &QScrollBar::valueChanged, this, &HTML_Table::VScroll1Change);
    connect(HScroll1, &QScrollBar::valueChanged, this, &HTML_Table::HScroll1Change);
    connect(TblCaption, &QLineEdit::textChanged, this, &HTML_Table::TblCaptionChange);

    Text13->setFocus();
    AllowAnyLength(*this);
}

void HTML_Table::BuildSizeFrame() {
    sizeFrame_ = Frame(this, QRect(6, 4, 428, 44));
    Text13 = Named(new QLineEdit(QStringLiteral("4"), sizeFrame_), QStringLiteral("Text13"));
    Text13->setGeometry(8, 10, 50, 24);
    Label8 = Named(new QLabel(QStringLiteral("Rows"), sizeFrame_), QStringLiteral("Label8"));
    Label8->setGeometry(64, 10, 50, 24);
    Text14 = Named(new QLineEdit(QStringLiteral("3"), sizeFrame_), QStringLiteral("Text14"));
    Text14->setGeometry(120, 10, 50, 24);
    Label9 = Named(new QLabel(QStringLiteral("Columns"), sizeFrame_), QStringLiteral("Label9"));
    Label9->setGeometry(176, 10, 70, 24);
    Command1 = Named(new QPushButton(QString::fromUtf8("«Create»"), sizeFrame_),
                     QStringLiteral("Command1"));
    Command1->setGeometry(310, 8, 110, 28);
    // Enter in any field creates the grid. Once Create is disabled no
    // button answers Enter unless it has the focus.
    Command1->setDefault(true);
}

void HTML_Table::BuildCaptionFrame() {
    captionFrame_ = Frame(this, QRect(6, 54, 428, 44));
    Label10 = Named(new QLabel(QStringLiteral("Table Caption ( blank for none )"), captionFrame_),
                    QStringLiteral("Label10"));
    Label10->setGeometry(8, 10, 200, 24);
    TblCaption = Named(new QLineEdit(captionFrame_), QStringLiteral("TblCaption"));
    TblCaption->setAlignment(Qt::AlignCenter);
    TblCaption->setGeometry(212, 10, 208, 24);
}

void HTML_Table::BuildGridFrame() {
    gridFrame_ = Frame(this, QRect(6, 104, 428, 148));
    for (int c = 0; c < kVisibleColumns; ++c) {
        auto* label = new QLabel(QStringLiteral("Column %1").arg(c + 1), gridFrame_);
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
            const int box = r * kVisibleColumns + c;
            auto* field = new QLineEdit(gridFrame_);
            field->setObjectName(QStringLiteral("Text%1").arg(box + 1));
            field->setGeometry(kBoxLeft + c * kColumnStep, top, kBoxWidth, kBoxHeight);
            boxes_[box] = field;
        }
    }
    const int right = kBoxLeft + (kVisibleColumns - 1) * kColumnStep + kBoxWidth;
    const int bottom = kBoxTop + (kVisibleRows - 1) * kRowStep + kBoxHeight;
    VScroll1 = Named(new QScrollBar(Qt::Vertical, gridFrame_), QStringLiteral("VScroll1"));
    VScroll1->setGeometry(right + 4, kBoxTop, 18, bottom - kBoxTop);
    VScroll1->setPageStep(kVisibleRows);
    HScroll1 = Named(new QScrollBar(Qt::Horizontal, gridFrame_), QStringLiteral("HScroll1"));
    HScroll1->setGeometry(kBoxLeft, bottom + 2, right - kBoxLeft, 16);
    HScroll1->setPageStep(kVisibleColumns);
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        bar->setRange(0, 0);
        bar->setFocusPolicy(Qt::StrongFocus);
        // There is nothing to scroll before Create.
        bar->setEnabled(false);
    }
}

void HTML_Table::BuildOptionsFrame() {
    optionsFrame_ = new QGroupBox(QStringLiteral("Table Options"), this);
    optionsFrame_->setGeometry(6, 258, 316, 74);
    ColHeading = Named(new QCheckBox(QStringLiteral("First Column is a heading"), optionsFrame_),
                       QStringLiteral("ColHeading"));
    ColHeading->setGeometry(10, 22, 184, 22);
    RowHeading = Named(new QCheckBox(QStringLiteral("First Row is a heading"), optionsFrame_),
                       QStringLiteral("RowHeading"));
    RowHeading->setGeometry(10, 46, 184, 22);
    Border =
        Named(new QCheckBox(QStringLiteral("Border"), optionsFrame_), QStringLiteral("Border"));
    Border->setGeometry(210, 22, 96, 22);
    Border->setChecked(true);

    Command2 = Named(new QPushButton(QStringLiteral("&Ok"), this), QStringLiteral("Command2"));
    Command2->setGeometry(334, 264, 100, 28);
    // There is no table to insert before Create.
    Command2->setEnabled(false);
    Command3 = Named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("Command3"));
    Command3->setGeometry(334, 298, 100, 28);
}

void HTML_Table::SetTabOrder() {
    QList<QWidget*> order{Text13, Text14, Command1, TblCaption};
    for (QLineEdit* box : boxes_) {
        order.append(box);
    }
    order << VScroll1 << HScroll1 << ColHeading << RowHeading << Border << Command2 << Command3;
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

int HTML_Table::TwipsToPixelsY(int twips) const {
    return TwipsToPixels(twips, scale_.TwipsPerPixelY);
}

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
        if (boxes_[k]->text() != text) {
            boxes_[k]->setText(text);
        }
    }
}

void HTML_Table::ShowLabels() {
    for (int r = 0; r < kVisibleRows; ++r) {
        rowLabels_[r]->setText(QString::fromStdString(grid_->RowLabel(r + 1)));
    }
    for (int c = 0; c < kVisibleColumns; ++c) {
        columnLabels_[c]->setText(QString::fromStdString(grid_->ColumnLabel(c + 1)));
    }
}

void HTML_Table::Command1Click() {
    const TableSizeCheck check = CheckTableSize(Bytes(Text13), Bytes(Text14));
    if (!check.size) {
        prompts_.Inform(kTableTitle, check.message);
        QLineEdit* field = check.field == TableSizeCheck::Field::Rows ? Text13 : Text14;
        field->setFocus();
        field->selectAll();
        return;
    }

    Command1->setEnabled(false);
    for (QWidget* control : std::initializer_list<QWidget*>{Text13, Text14, Command1}) {
        control->setFocusPolicy(Qt::ClickFocus);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{Text13, Text14, Label8, Label9}) {
        control->setEnabled(false);
    }
    setFixedHeight(TwipsToPixelsY(kExpandedTwips));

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
    VScroll1->setMaximum(grid.RowScrollMaximum());
    VScroll1->setEnabled(grid.RowScrollEnabled());
    HScroll1->setMaximum(grid.ColumnScrollMaximum());
    HScroll1->setEnabled(grid.ColumnScrollEnabled());
    Command2->setEnabled(true);
    TblCaption->setFocus();
}

void HTML_Table::VScroll1Change(int value) {
    BoxTexts texts = ReadBoxes();
    grid_->ScrollRows(value, texts);
    WriteBoxes(texts);
    ShowLabels();
}

void HTML_Table::HScroll1Change(int value) {
    BoxTexts texts = ReadBoxes();
    grid_->ScrollColumns(value, texts);
    WriteBoxes(texts);
    ShowLabels();
}

void HTML_Table::TblCaptionChange() {
    TblCaption->setFocusPolicy(Qt::ClickFocus);
}

void HTML_Table::Command2Click() {
    grid_->TableToArray(ReadBoxes());
    const TableOptions options{Border->isChecked(), Bytes(TblCaption), RowHeading->isChecked(),
                               ColHeading->isChecked()};
    InsertMarkup(buffer_, ComposeTable(*grid_, options));
    accept();
}

void ShowTableBuilder(QWidget* parent, EditorBuffer& buffer, Prompts& prompts,
                      const TwipsScale& scale) {
    HTML_Table dialog(buffer, prompts, scale, parent);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
