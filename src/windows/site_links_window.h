#pragma once

#include <QDialog>
#include <cstddef>
#include <functional>
#include <string>

#include "maintenance/link_check.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace quillfen {

// Tools > Check Site Links: the broken references of a site's pages, one
// row "page:line: reference — why" each, the remote ones and the files
// passed over on tabs of their own, and the summary. Enter or a double click
// on a row goes to the page at that line. It stays open beside the page.
class HTML_SiteLinks : public QDialog {
    Q_OBJECT

  public:
    // `open` goes to a line (from 1) of a page, given by its path.
    using Opener = std::function<void(const std::string& page, std::size_t line)>;

    HTML_SiteLinks(Opener open, QWidget* parent = nullptr);

    // Checks the site in `folder` and shows what it found.
    void CheckNow(const std::string& folder);

  private:
    void Show(const LinkReport& report);
    void GoTo(QListWidgetItem* row);

    Opener open_;
    std::string folder_;

    QLabel* summary_;
    QTabWidget* lists_;
    QListWidget* brokenList_;
    QListWidget* remoteList_;
    QListWidget* skippedList_;
    QPushButton* againButton_;
    QPushButton* closeButton_;
};

}  // namespace quillfen
