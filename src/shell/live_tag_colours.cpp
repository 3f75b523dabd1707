#include "shell/live_tag_colours.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <string>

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
    // Only the bytes TagStretches reads, copied from where the editor keeps
    // them: made one piece in the editor, the text after the caret moved to
    // the end of the page at every paint, and the next key moved it back.
    const Pos low = std::max<Pos>(0, from - kTagReach);
    const std::string near = buffer_.TextInPlace().Copy(low, to + kTagReach);
    for (const TagStretch& stretch : TagStretches(near, from - low, to - low)) {
        buffer_.ColorRange(low + stretch.start, stretch.length, stretch.tag ? kBrightBlue : kBlack);
    }
}

}  // namespace quillfen
