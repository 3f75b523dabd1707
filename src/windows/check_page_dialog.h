#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "core/editor_buffer.h"
#include "maintenance/page_check.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillfen {

// The list of what HTML Tidy found in the page, one row per error or warning
// with its line and column. Enter or a double click on a row puts the
// editor's caret there. It opens beside the main window (its parent) and
// stays there until closed; every check shows afresh.
class HTML_Check : public QDialog {
    Q_OBJECT

  public:
    // `encoding` names the page's own encoding ("UTF-8", "Windows-1252"):
    // where the checker reads it, it is given the page's bytes in it, as a
    // browser would be; otherwise the editor's text, which is UTF-8.
    // `showCaret`, when given, brings the caret's line into the editor's
    // view after each jump.
    HTML_Check(EditorBuffer& buffer, std::function<std::string()> encoding,
               std::function<void()> showCaret = {}, QWidget* parent = nullptr);

    // Tools > Check Page: checks the page as it is now and shows the result.
    void CheckNow();

  private:
    void GoTo(QTreeWidgetItem* row);

    EditorBuffer& buffer_;
    std::function<std::string()> encoding_;
    std::function<void()> showCaret_;

    QLabel* summary_;
    QTreeWidget* problemList_;
    QPushButton* closeButton_;
};

}  // namespace quillfen
