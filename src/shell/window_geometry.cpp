#include "shell/window_geometry.h"

#include <QWidget>

#include "ui/twips.h"

namespace quillfen {

QRect ToPixels(const TwipsRect& twips, const TwipsScale& scale) {
    return {TwipsToPixels(twips.left, scale.TwipsPerPixelX),
            TwipsToPixels(twips.top, scale.TwipsPerPixelY),
            TwipsToPixels(twips.width, scale.TwipsPerPixelX),
            TwipsToPixels(twips.height, scale.TwipsPerPixelY)};
}

TwipsRect OuterTwips(const QWidget& window, const TwipsScale& scale) {
    const QRect frame = window.frameGeometry();
    return {frame.x() * scale.TwipsPerPixelX, frame.y() * scale.TwipsPerPixelY,
            frame.width() * scale.TwipsPerPixelX, frame.height() * scale.TwipsPerPixelY};
}

namespace {

// How much the window system's decoration adds to the window's own size; none
// until the window has been decorated.
QSize FrameExtra(const QWidget& window) {
    return window.frameGeometry().size() - window.geometry().size();
}

void Place(QWidget& window, const QRect& outer, QSize frameExtra) {
    window.move(outer.topLeft());
    window.resize(outer.size() - frameExtra);
}

}  // namespace

void PlaceOuter(QWidget& window, const QRect& outer) {
    Place(window, outer, FrameExtra(window));
}

void PlaceInBand(QWidget& window, bool topmost, const QRect& outer) {
    const QSize frameExtra = FrameExtra(window);
    window.setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
        // Changing the flags hides the window; it is shown again below.
        window.setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    }
    Place(window, outer, frameExtra);
    window.show();
}

}  // namespace quillfen
