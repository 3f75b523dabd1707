#include "shell/live_tag_colours.h"

#include <Qsci/qsciscintilla.h>

#include <QEvent>
#include <algorithm>

#include "maintenance/visible_tags.h"

namespace quillfen {

using Sci = QsciScintillaBase;

LiveTagColours::LiveTagColours(QsciScintilla& editor, EditorBuffer& buffer)
    : QObject(&editor), editor_(editor), viewport_(editor.viewport()), buffer_(buffer) {
    // Filters installed later run first: the colours set here reach
    // Scintilla through the buffer's own filter before the editor draws.
    viewport_->installEventFilter(this);
}

void LiveTagColours::SetOn(bool on, bool keep) {
    on_ = on;
    if (on_) {
        viewport_->update();
    } else if (!keep) {
        buffer_.ColorRange(0, buffer_.Length(), kBlack);
        viewport_->update();
    }
}

bool LiveTagColours::eventFilter(QObject* watched, QEvent* event) {
    // The viewport is kept from the start: while the editor is destroyed, it
    // is no longer one to ask.
    if (on_ && event->type() == QEvent::Paint && watched == viewport_) {
        ColourScreen();
    }
    return QObject::eventFilter(watched, event);
}

void LiveTagColours::ColourScreen() {
    // From the start of the first line on the screen to the end of the
    // last; lines not wrapped yet count as one line, so the end errs
    // towards the end of the page.
    const auto send = [this](unsigned int message, unsigned long wParam = 0) {
        return editor_.SendScintilla(message, wParam, 0L);
    };
    const long first = send(Sci::SCI_GETFIRSTVISIBLELINE);
    const long lines = send(Sci::SCI_LINESONSCREEN) + 2;
    const long start = send(Sci::SCI_POSITIONFROMLINE,
                            static_cast<unsigned long>(send(Sci::SCI_DOCLINEFROMVISIBLE,
                                                            static_cast<unsigned long>(first))));
    const long last = send(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(first + lines));
    const long end = send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 1));
    const Pos from = std::max(0L, start);
    const Pos to = end < 0 ? buffer_.Length() : end;
    for (const TagStretch& stretch : TagStretches(buffer_.TextView(), from, to)) {
        buffer_.ColorRange(stretch.start, stretch.length, stretch.tag ? kBrightBlue : kBlack);
    }
}

}  // namespace quillfen
