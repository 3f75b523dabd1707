#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quillfen {

// Where a window of outer size `size` goes beside the window `main` (its
// outer place) on a screen whose free area is `screen`: to the right of it
// when the screen has room there, else to its left, else wherever on the
// screen it covers the least of `main` (flush with the screen's right or
// left edge, or above or below `main`, in that order when they cover the
// same). Its top is `main`'s, moved only as far as it must to stay on the
// screen. The top left corner of its outer place.
QPoint PlaceBeside(QSize size, const QRect& main, const QRect& screen);

}  // namespace quillfen
