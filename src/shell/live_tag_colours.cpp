/*
 * Colours the range the editor says it is about to draw, stretch by stretch; while switched off,
 * the signal is ignored.
 */
#include "shell/live_tag_colours.h"

#include <Qsci/qsciscintilla.h>

#include "maintenance/visible_tags.h"
#include "ui/scintilla_buffer.h"

namespace quillfen {

LiveTagColours::LiveTagColours(ScintillaBuffer& buffer) : QObject(&buffer), buffer_(buffer) {
    connect(&buffer_, &ScintillaBuffer::aboutToDraw, this, [this](Pos from, Pos to) {
        if (on_) {
            ColourScreen(from, to);
        }
    });
}

void LiveTagColours::SetOn(bool on, bool keep) {
    on_ = on;
    if (!on_) {
        if (keep) {
            return;
        }
        buffer_.ColorRange(0, buffer_.Length(), kBlack);
    }
    // Switching on colours nothing by itself: the repaint asked for here brings on aboutToDraw,
    // whose handler does the colouring.
    buffer_.Editor().viewport()->update();
}

void LiveTagColours::ColourScreen(Pos from, Pos to) {
    for (const TagStretch& stretch : TagStretches(buffer_.TextView(), from, to)) {
        buffer_.ColorRange(stretch.start, stretch.length, stretch.tag ? kBrightBlue : kBlack);
    }
}

}  // namespace quillfen
