#pragma once

#include <QObject>

#include "core/editor_buffer.h"

namespace quillfen {

class ScintillaBuffer;

// Colours the tags on the screen blue and the rest black, as Scan Document
// would, each time the editor is about to draw: what is typed shows in its
// colour at once, and the cost is that of the lines on the screen. Off until
// switched on; switching it off turns the page black again unless `keep`
// says the colours are a scan's, which the next key resets.
class LiveTagColours : public QObject {
    Q_OBJECT

  public:
    explicit LiveTagColours(ScintillaBuffer& buffer);

    void SetOn(bool on, bool keep = false);
    bool On() const { return on_; }

  private:
    void ColourScreen(Pos from, Pos to);

    ScintillaBuffer& buffer_;
    bool on_ = false;
};

}  // namespace quillfen
