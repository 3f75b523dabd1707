#pragma once

namespace quillfen {

// Window geometry is kept in twips (1440 to the inch) and turned into pixels
// with the screen's whole number of twips per pixel.

// The screen's twips per pixel in each direction, measured once at start-up.
struct TwipsScale {
    int TwipsPerPixelX = 15;
    int TwipsPerPixelY = 15;
};

// The nearest integer, an exact half going to the even neighbour. Values
// beyond the range of int are held at its ends; NaN gives 0.
int RoundHalfEven(double value);

// 1440 / dpi, rounded half to even and never below 1, so it can always be
// divided by. A dpi that is not a positive number is taken as 96.
int TwipsPerPixelFromDpi(double logicalDpi);

// twips / twipsPerPixel rounded half to even; a twipsPerPixel below 1 is
// taken as 1.
int TwipsToPixels(double twips, int twipsPerPixel);

}  // namespace quillfen
