/*
 * Checks the page and lists the problems in a window that stays open beside the main one. CheckNow
 * picks the form of the page to check, refills the list and the summary line, then brings the
 * window forward. Each row carries its line and column as numbers, and activating it leads GoTo
 * from those to a place in the editor's text. The window is not modal, so the user can go on
 * editing while it is open.
 */
#include "windows/check_page_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "core/memory_room.h"
#include "core/text_search.h"
#include "ui/beside_place.h"

namespace quillfen {
namespace {

// In the order of the header labels, as these values index the tree's columns.
enum Column { kLine, kColumn, kMessage };

// A line or column of 0 or less is shown as an empty cell.
QString Number(int value) {
    return value > 0 ? QString::number(value) : QString();
}

}  // namespace

HTML_Check::HTML_Check(EditorBuffer& buffer, std::function<std::string()> encoding,
                       std::function<void()> showCaret, QWidget* parent)
    : QDialog(parent),
      buffer_(buffer),
      encoding_(std::move(encoding)),
      showCaret_(std::move(showCaret)),
      summary_(new QLabel(this)),
      problemList_(new QTreeWidget(this)),
      closeButton_(new QPushButton(QStringLiteral("&Close"), this)) {
    setObjectName(QStringLiteral("HTML_Check"));
    setWindowTitle(QStringLiteral("Quillfen - Check Page"));
    summary_->setObjectName(QStringLiteral("Summary"));
    problemList_->setObjectName(QStringLiteral("Problems"));
    closeButton_->setObjectName(QStringLiteral("Command1"));

    problemList_->setHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Column"), QStringLiteral("Problem")});
    problemList_->setRootIsDecorated(false);
    problemList_->setUniformRowHeights(true);
    problemList_->setAllColumnsShowFocus(true);
    problemList_->header()->setStretchLastSection(true);
    // Enter on a row is the row's, not a button's.
    closeButton_->setAutoDefault(false);
    connect(problemList_, &QTreeWidget::itemActivated, this, &HTML_Check::GoTo);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(problemList_, 1);
    layout->addLayout(buttons);
    resize(640, 360);
}

void HTML_Check::CheckNow() {
    const std::string encoding = encoding_();
    // Stays empty for a page in UTF-8, and for an encoding the checker does not read; the editor's
    // text is then checked as UTF-8.
    std::optional<std::string> pageBytes;
    if (!EqualNoCase(encoding, "UTF-8") && CheckerReads(encoding)) {
        pageBytes = buffer_.PageBytes();
    }
    const PageCheck check = pageBytes ? CheckPage(*pageBytes, encoding, MemoryRoom())
                                      : CheckPage(buffer_.TextView(), "UTF-8", MemoryRoom());
    problemList_->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(check.problems.size()));
    for (const PageProblem& problem : check.problems) {
        auto* row = new QTreeWidgetItem({Number(problem.line), Number(problem.column),
                                         QString::fromStdString(problem.message)});
        // The numbers are kept beside the shown text, because an empty cell could not give GoTo
        // its value back.
        row->setData(kLine, Qt::UserRole, problem.line);
        row->setData(kColumn, Qt::UserRole, problem.column);
        rows.append(row);
    }
    // The tree takes ownership of the rows; `rows` still holds the pointers, which the summary
    // below counts and selects from.
    problemList_->addTopLevelItems(rows);
    problemList_->resizeColumnToContents(kLine);
    problemList_->resizeColumnToContents(kColumn);
    // A check that did not run is told apart from one that found nothing: it shows its failure
    // text instead of a count.
    if (!check.ran) {
        summary_->setText(QString::fromStdString(check.failure));
    } else if (rows.isEmpty()) {
        summary_->setText(QStringLiteral("No problems found."));
    } else {
        summary_->setText(rows.size() == 1 ? QStringLiteral("1 problem found.")
                                           : QStringLiteral("%1 problems found.").arg(rows.size()));
        problemList_->setCurrentItem(rows.front());
    }
    // Beside the main window, not over it; where the user put it while it
    // stays open.
    if (!isVisible() && parentWidget() != nullptr && parentWidget()->screen() != nullptr) {
        move(PlaceBeside(frameGeometry().size(), parentWidget()->frameGeometry(),
                         parentWidget()->screen()->availableGeometry()));
    }
    // show alone would leave an already open window behind others, hence raise and activateWindow.
    show();
    raise();
    activateWindow();
    problemList_->setFocus();
}

void HTML_Check::GoTo(QTreeWidgetItem* row) {
    if (row == nullptr) {
        return;
    }
    // The editor holds the same characters as the page's bytes, as UTF-8.
    const Pos at = PositionOf(buffer_.TextView(), row->data(kLine, Qt::UserRole).toInt(),
                              row->data(kColumn, Qt::UserRole).toInt());
    // The position was worked out in the text as it stands now. When SetSelStart returns false,
    // the view and the focus stay where they are.
    if (buffer_.SetSelStart(at)) {
        if (showCaret_) {
            showCaret_();
        }
        buffer_.SetFocus();
    }
}

}  // namespace quillfen
