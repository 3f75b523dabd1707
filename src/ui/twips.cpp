/*
 * Turns twips into whole pixels, with both conversions ending in RoundHalfEven so that ties and
 * out-of-range results are treated alike.
 */
#include "ui/twips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillfen {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kStandardDpi = 96.0;

}  // namespace

int RoundHalfEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    // Measuring from the floor makes ties work below zero too: 2.5 stays at 2, while -2.5 has
    // `below` -3, which is odd, and becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1.0;
    }
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(rounded, kLowest, kHighest));
}

int TwipsPerPixelFromDpi(double logicalDpi) {
    // Negated so that NaN, for which `>` is false, is replaced as well.
    if (!(logicalDpi > 0.0) || std::isinf(logicalDpi)) {
        logicalDpi = kStandardDpi;
    }
    return std::max(1, RoundHalfEven(kTwipsPerInch / logicalDpi));
}

int TwipsToPixels(double twips, int twipsPerPixel) {
    return RoundHalfEven(twips / std::max(1, twipsPerPixel));
}

}  // namespace quillfen
