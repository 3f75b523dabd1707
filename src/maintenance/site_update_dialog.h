#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/document_session.h"
#include "core/prompts.h"
#include "maintenance/site_update.h"
#include "settings/settings.h"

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
    QLabel* Summary;
    QPlainTextEdit* Report;
    QPushButton* Command1;
};

// Tools > Update Site: asks for a folder and rewrites the address line of
// every page in it and its subfolders, as Tools > Update Address would with
// that page open, with a progress bar that can cancel; then shows the report.
// The page open in `session` is updated in the editor and saved from there,
// or skipped when it has unsaved changes.
void UpdateSite(QWidget* parent, Prompts& prompts, const Settings& settings,
                const std::string& today, DocumentSession& session);

}  // namespace quillfen
