/*
 * Asks which pages a site-wide replacement may change, before it is carried out. The constructor
 * copies the pages and makes one checked row for each; Chosen turns the rows' check states back
 * into pages. Row i stands for pages_[i], so the list must not be sorted, filtered or added to
 * without changing Chosen.
 */
#include "windows/site_replace_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/qt_text.h"

namespace quillfen {

HTML_SiteReplace::HTML_SiteReplace(const std::vector<ReplacePage>& pages, QWidget* parent)
    : QDialog(parent),
      pages_(pages),
      label_(new QLabel(QStringLiteral("&Pages to change:"), this)),
      pageList_(new QListWidget(this)),
      replaceButton_(new QPushButton(QStringLiteral("&Replace"), this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("HTML_SiteReplace"));
    setWindowTitle(QStringLiteral("Quillfen - Replace in Site"));
    pageList_->setObjectName(QStringLiteral("Pages"));
    pageList_->setAccessibleName(QStringLiteral("Pages to change"));
    label_->setBuddy(pageList_);
    replaceButton_->setObjectName(QStringLiteral("Command1"));
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    replaceButton_->setDefault(true);
    for (const ReplacePage& page : pages_) {
        auto* row =
            new QListWidgetItem(ShownText(page.relative + " (" + std::to_string(page.matches) +
                                          (page.matches == 1 ? " match)" : " matches)")),
                                pageList_);
        // The flag lets the user toggle the box; the box itself appears once a check state is set.
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Checked);
    }
    if (pageList_->count() > 0) {
        pageList_->setCurrentRow(0);
    }
    connect(replaceButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(replaceButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(pageList_, 1);
    layout->addLayout(buttons);
    resize(520, 360);
}

// Reads the live check states, so call it after the dialog was accepted. With three pages and the
// second unchecked it returns the first and the third; with none checked, an empty vector, as
// Replace stays enabled.
std::vector<ReplacePage> HTML_SiteReplace::Chosen() const {
    std::vector<ReplacePage> chosen;
    for (int i = 0; i < pageList_->count(); ++i) {
        if (pageList_->item(i)->checkState() == Qt::Checked) {
            chosen.push_back(pages_[std::size_t(i)]);
        }
    }
    return chosen;
}

}  // namespace quillfen
