#pragma once

#include <QWidget>
#include <string>

#include "core/line_ends.h"
#include "core/page_encoding.h"

class QLabel;

namespace quillfen {

// What the status line tells about the page and the caret.
struct StatusFacts {
    long long line = 1;    // of the caret, from 1
    long long column = 1;  // of the caret, from 1, tabs counted to their stop
    Encoding encoding = Encoding::Utf8;
    LineEnd lineEnd = LineEnd::CrLf;
    bool changed = false;  // the page has unsaved changes
};

// The line under the main window's editor: "Line 3, Column 5", the page's
// encoding, its line ends ("CR LF", "LF", "CR") and "Changed" while the page
// has unsaved changes. Each part is a label a screen reader can read.
class StatusLine : public QWidget {
    Q_OBJECT

  public:
    explicit StatusLine(QWidget* parent = nullptr);

    void Show(const StatusFacts& facts);
    // The parts as shown, left to right.
    QString Text() const;

  private:
    QLabel* place_;
    QLabel* encoding_;
    QLabel* lineEnd_;
    QLabel* changed_;
};

}  // namespace quillfen
