#pragma once

#include <QRect>

#include "ui/twips.h"

class QWidget;

namespace quillfen {

// A window's place and size in twips, screen coordinates.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// Twips to pixels: left and width by TwipsPerPixelX, top and height by
// TwipsPerPixelY, each rounded half to even.
QRect ToPixels(const TwipsRect& twips, const TwipsScale& scale);

// A window's outer place and size (frame included, as far as the window
// system reports it) in twips.
TwipsRect OuterTwips(const QWidget& window, const TwipsScale& scale);

// Puts a window's frame at the given outer place and size in pixels.
void PlaceOuter(QWidget& window, const QRect& outer);

// Places a window in or out of the band of windows that stay above all
// others, at the given outer place and size, and shows it without taking the
// keyboard focus from whichever window has it.
void PlaceInBand(QWidget& window, bool topmost, const QRect& outer);

}  // namespace quillfen
