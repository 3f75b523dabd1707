/*
 * Checks the links of a site folder and lists the outcome on three tabs: broken, remote and
 * skipped. CheckNow runs the check, has Show rebuild the lists from the report, and brings the
 * window to the front. Rows with a place in a page keep its path and line as item data, and
 * activating one lets GoTo join that path to folder_ and call the opener. The rows therefore
 * belong to folder_, which CheckNow sets before it fills them.
 */
#include "windows/site_links_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/qt_text.h"

namespace quillfen {
namespace {

// Item data of a row that leads to a page. Rows without a place leave both roles unset, and GoTo
// tells them apart by that.
constexpr int kPageRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;

QListWidget* NewList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setUniformItemSizes(true);
    return list;
}

void AddRow(QListWidget& list, const std::string& text, const LinkPlace* place) {
    auto* row = new QListWidgetItem(ShownText(text), &list);
    if (place != nullptr) {
        row->setData(kPageRole, QByteArray::fromStdString(place->page));
        row->setData(kLineRole, qulonglong(place->line));
    }
}

}  // namespace

HTML_SiteLinks::HTML_SiteLinks(Opener open, QWidget* parent)
    : QDialog(parent),
      open_(std::move(open)),
      summary_(new QLabel(this)),
      lists_(new QTabWidget(this)),
      brokenList_(NewList("Broken", this)),
      remoteList_(NewList("Remote", this)),
      skippedList_(NewList("Skipped", this)),
      againButton_(new QPushButton(QStringLiteral("Check &Again"), this)),
      closeButton_(new QPushButton(QStringLiteral("&Close"), this)) {
    setObjectName(QStringLiteral("HTML_SiteLinks"));
    setWindowTitle(QStringLiteral("Quillfen - Check Site Links"));
    summary_->setObjectName(QStringLiteral("Summary"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lists_->setObjectName(QStringLiteral("Lists"));
    againButton_->setObjectName(QStringLiteral("Again"));
    closeButton_->setObjectName(QStringLiteral("Command1"));
    // Enter on a row is the row's, not a button's.
    againButton_->setAutoDefault(false);
    closeButton_->setAutoDefault(false);
    lists_->addTab(brokenList_, QString());
    lists_->addTab(remoteList_, QString());
    lists_->addTab(skippedList_, QString());
    // The rows of skippedList_ carry no place, so activating them is left unconnected.
    for (QListWidget* list : {brokenList_, remoteList_}) {
        connect(list, &QListWidget::itemActivated, this, &HTML_SiteLinks::GoTo);
    }
    connect(againButton_, &QPushButton::clicked, this, [this] { CheckNow(folder_); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(againButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(lists_, 1);
    layout->addLayout(buttons);
    resize(720, 400);
}

void HTML_SiteLinks::CheckNow(const std::string& folder) {
    // Check Again passes folder_ itself, so this may be a self-assignment, which leaves a
    // std::string as it is.
    folder_ = folder;
    LinkReport report;
    // The check runs on the GUI thread, and the window does not answer until it returns. Qt stacks
    // override cursors, so each set needs its restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const IoResult checked = CheckSiteLinks(folder, report);
    QGuiApplication::restoreOverrideCursor();
    Show(report);
    // Show has written the report's summary by now; the failure text has to come after it or it
    // would be overwritten.
    if (!checked) {
        summary_->setText(ShownText("Cannot read the folder " + folder + ": " + checked.reason));
    }
    show();
    raise();
    activateWindow();
    brokenList_->setFocus();
}

void HTML_SiteLinks::Show(const LinkReport& report) {
    for (QListWidget* list : {brokenList_, remoteList_, skippedList_}) {
        list->clear();
    }
    for (const BrokenLink& link : report.broken) {
        AddRow(*brokenList_, BrokenLinkLine(link), &link.place);
    }
    for (const LinkPlace& link : report.remote) {
        AddRow(*remoteList_, RemoteLinkLine(link), &link);
    }
    for (const SkippedFile& file : report.skipped) {
        AddRow(*skippedList_, SkippedLine(file), nullptr);
    }
    // The counts come from the lists, so this runs after they are filled. Three broken links give
    // the tab "&Broken (3)" and the accessible name "Broken (3)", without the shortcut mark.
    const auto label = [this](int tab, QListWidget* list, const QString& name) {
        const QString text = QStringLiteral("%1 (%2)").arg(name).arg(list->count());
        lists_->setTabText(tab, text);
        list->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    };
    label(0, brokenList_, QStringLiteral("&Broken"));
    label(1, remoteList_, QStringLiteral("&Remote, not fetched"));
    label(2, skippedList_, QStringLiteral("&Skipped"));
    summary_->setText(ShownText(LinkSummary(report)));
    // CheckNow gives brokenList_ the focus next, so its tab has to be the one in front.
    lists_->setCurrentIndex(0);
    if (brokenList_->count() > 0) {
        brokenList_->setCurrentRow(0);
    }
}

void HTML_SiteLinks::GoTo(QListWidgetItem* row) {
    if (row == nullptr || !row->data(kPageRole).isValid()) {
        return;
    }
    const std::string page = row->data(kPageRole).toByteArray().toStdString();
    open_(folder_ + '/' + page, std::size_t(row->data(kLineRole).toULongLong()));
}

}  // namespace quillfen
