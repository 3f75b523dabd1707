#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "maintenance/site_update.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillfen {

// Update Site's list of pages: the summary above one line per page. After
// the dry run it lists what would change and asks `question` with Yes and No
// (No the default; Esc and the close box answer No); after the writing it
// reports what was done, with Ok.
class HTML_SiteReport : public QDialog {
    Q_OBJECT

  public:
    // The outcome of the writing.
    HTML_SiteReport(const std::string& summary, const std::vector<PageResult>& results,
                    QWidget* parent = nullptr);
    // What a dry run found, and the question whether to write it.
    HTML_SiteReport(const std::string& summary, const std::vector<PageResult>& results,
                    const std::string& question, QWidget* parent = nullptr);

  private:
    HTML_SiteReport(const std::string& summary, const std::vector<PageResult>& results, bool dryRun,
                    const std::string& question, QWidget* parent);

    QLabel* summary_;
    QPlainTextEdit* report_;
};

}  // namespace quillfen
