/*
 * Chooses where to put a window so that it hides as little of the main window as possible while
 * staying on the screen. The right side is tried first, then the left; if neither has room, four
 * shifted places are compared by the area they cover.
 */
#include "ui/beside_place.h"

#include <algorithm>
#include <array>

namespace quillfen {
namespace {

// `start` moved as little as it must for `length` to fit from `low` to
// `high` (inclusive); `low` when it cannot fit at all.
int Within(int start, int length, int low, int high) {
    // With low 0 and high 999, a start of 900 and length 200 gives min(900, 800) = 800. A length
    // of 1200 gives -200, which max raises to 0.
    return std::max(low, std::min(start, high - length + 1));
}

long long Covered(const QRect& place, const QRect& main) {
    const QRect common = place.intersected(main);
    // Widened before multiplying, so that the area cannot overflow an int.
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

}  // namespace

QPoint PlaceBeside(QSize size, const QRect& main, const QRect& screen) {
    const int top = Within(main.top(), size.height(), screen.top(), screen.bottom());
    // QRect's right() is the last column inside, so a main window at 0 and 500 wide has right()
    // 499 and the neighbour starts at 500.
    const int right = main.right() + 1;
    if (right + size.width() - 1 <= screen.right()) {
        return {right, top};
    }
    const int left = main.left() - size.width();
    if (left >= screen.left()) {
        return {left, top};
    }
    const int x = Within(main.left(), size.width(), screen.left(), screen.right());
    const std::array<QPoint, 4> places = {
        QPoint(Within(right, size.width(), screen.left(), screen.right()), top),
        QPoint(Within(left, size.width(), screen.left(), screen.right()), top),
        QPoint(x, Within(main.bottom() + 1, size.height(), screen.top(), screen.bottom())),
        QPoint(x, Within(main.top() - size.height(), size.height(), screen.top(), screen.bottom())),
    };
    QPoint best = places.front();
    long long least = Covered(QRect(best, size), main);
    for (const QPoint& place : places) {
        // The strict comparison keeps the earlier place on a tie, in the order right, left, below,
        // above.
        if (const long long covered = Covered(QRect(place, size), main); covered < least) {
            best = place;
            least = covered;
        }
    }
    return best;
}

}  // namespace quillfen
