#pragma once

#include <QDialog>
#include <vector>

#include "maintenance/site_replace.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace quillfen {

// Replace in Site, before anything is written: every page that would
// change with its count of matches, each with a check box, all checked.
class HTML_SiteReplace : public QDialog {
    Q_OBJECT

  public:
    HTML_SiteReplace(const std::vector<ReplacePage>& pages, QWidget* parent = nullptr);

    // The pages still checked, in the order given.
    std::vector<ReplacePage> Chosen() const;

  private:
    std::vector<ReplacePage> pages_;

    QLabel* label_;
    QListWidget* pageList_;
    QPushButton* replaceButton_;
    QPushButton* cancelButton_;
};

}  // namespace quillfen
