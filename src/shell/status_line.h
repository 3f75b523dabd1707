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

// The line under the main window's editor: "Line 3, Column 5", a message
// when there is one, the page's encoding, its line ends ("CR LF", "LF", "CR") and "Changed" while
// the page has unsaved changes. Each part is a label a screen reader can read.
class StatusLine : public QWidget {
    Q_OBJECT

  public:
    explicit StatusLine(QWidget* parent = nullptr);

    // The facts; a message said since goes once the caret moves.
    void Show(const StatusFacts& facts);
    // A short message after the caret's place, such as what a command could
    // not do, until the caret moves.
    void Say(const QString& message);
    // The parts as shown, left to right.
    QString Text() const;

  private:
    QLabel* place_;
    QLabel* message_;
    QLabel* encoding_;
    QLabel* lineEnd_;
    QLabel* changed_;
    // Where the caret was when the message was said.
    long long saidLine_ = 0;
    long long saidColumn_ = 0;
    long long line_ = 0;
    long long column_ = 0;
};

}  // namespace quillfen
