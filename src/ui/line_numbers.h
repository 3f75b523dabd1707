#pragma once

#include <QObject>

class QsciScintilla;

namespace quillfen {

// The margin of line numbers beside the editor's text, hidden until shown.
// While shown it is kept wide enough for the number of the page's last line
// (and never narrower than two digits); the width is checked on the editor's
// update notification, which costs the same whatever the page's size.
class LineNumbers : public QObject {
    Q_OBJECT

  public:
    explicit LineNumbers(QsciScintilla& editor);

    void SetShown(bool shown);
    bool Shown() const { return shown_; }

  private:
    void Fit();

    QsciScintilla& editor_;
    bool shown_ = false;
    int digits_ = 0;
};

}  // namespace quillfen
