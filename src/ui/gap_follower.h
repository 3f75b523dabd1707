#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "core/editor_buffer.h"

class QsciScintillaBase;

namespace quillfen {

// Scintilla keeps the text and its styles each in one block with a gap
// where the last change was made, and a typed key moves the gap to the
// caret first: after a far jump (Ctrl+End, Go to Line, a find) the first
// key moved the whole page between there and the caret, twice. This keeps
// the gaps following the start of the main selection once the caret rests
// far from them, a stretch at a time while nothing else waits, so that a
// key arriving meanwhile waits for one stretch at most and the next key
// finds them in place. Moving them changes no byte, style, undo step or
// save point and sends no notification (SCI_SETGAPPOSITION).
class GapFollower : public QObject {
  public:
    // How far the caret must be from the gap before it is followed: a key
    // moves a gap this close in a few microseconds.
    static constexpr Pos kFar = 64 << 10;
    // The most the gaps are moved at a time, text and styles each.
    static constexpr Pos kStretch = 1 << 20;

    // While `putOff` says so, nothing is moved (a reader of the text where
    // it stands would have to copy what moves); it is asked again later.
    GapFollower(QsciScintillaBase& editor, std::function<bool()> putOff);

    // The caret or the text may have moved: when the caret is far from the
    // gap, the gap follows it once the caret has rested a moment.
    void Follow();

  private:
    void Step();
    Pos Target() const;
    Pos Gap() const;

    QsciScintillaBase& editor_;
    std::function<bool()> putOff_;
    QTimer timer_;
    // Between two stretches of one move.
    bool moving_ = false;
};

}  // namespace quillfen
