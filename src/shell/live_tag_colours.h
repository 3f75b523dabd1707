#pragma once

#include <QObject>

#include "core/editor_buffer.h"

class QsciScintilla;

namespace quillfen {

// Colours the tags on the screen blue and the rest black, as Scan Document
// would, each time the editor is about to draw: what is typed shows in its
// colour at once, and the cost is that of the lines on the screen. Off until
// switched on; switching it off turns the page black again unless `keep`
// says the colours are a scan's, which the next key resets.
class LiveTagColours : public QObject {
    Q_OBJECT

  public:
    // Must be created after `buffer` binds `editor`, so that its colours
    // are handed over by the buffer's own drawing step that follows.
    LiveTagColours(QsciScintilla& editor, EditorBuffer& buffer);

    void SetOn(bool on, bool keep = false);
    bool On() const { return on_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ColourScreen();

    QsciScintilla& editor_;
    QWidget* viewport_;
    EditorBuffer& buffer_;
    bool on_ = false;
};

}  // namespace quillfen
