#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "maintenance/site_update.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillfen {

// The outcome of Update Site: the summary above one line per page.
class HTML_SiteReport : public QDialog {
    Q_OBJECT

  public:
    HTML_SiteReport(const std::string& summary, const std::vector<PageResult>& results,
                    QWidget* parent = nullptr);

  private:
    QLabel* summary_;
    QPlainTextEdit* report_;
    QPushButton* okButton_;
};

}  // namespace quillfen
