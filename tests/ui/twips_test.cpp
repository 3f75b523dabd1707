/*
 * Tables of inputs and expected results for rounding to an integer and for the conversions from
 * dpi to twips per pixel and from twips to pixels. Ties go to the even neighbour in all three, and
 * unusable input still has a defined result.
 */
#include "ui/twips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quillfen::testing {
namespace {

// Only exact ties go to even: 2.5 gives 2 but 2.5001 gives 3. Values beyond int stop at its
// limits, and NaN gives 0.
TEST(Twips, RoundHalfEven) {
    const struct {
        double value;
        int rounded;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {-2.5001, -3},
        {7.0, 7},
        {0.0, 0},
        {1e20, std::numeric_limits<int>::max()},
        {-1e20, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    }
}

// An inch has 1440 twips, so 96 dpi gives 1440 / 96 = 15. Zero, negative and non-finite dpi fall
// back to that same 15.
TEST(Twips, TwipsPerPixelFromDpi) {
    const struct {
        double dpi;
        int twipsPerPixel;
    } cases[] = {
        {96, 15},    {120, 12}, {144, 10},          {72, 20},
        {192, 8},     // 7.5 goes to the even 8
        {115.2, 12},  // 12.5 goes to the even 12
        {110, 13},    // 13.09
        {2880, 1},    // 0.5 would be 0: never below 1
        {0, 15},     {-96, 15}, {std::nan(""), 15}, {INFINITY, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwipsPerPixelFromDpi(c.dpi), c.twipsPerPixel) << c.dpi;
    }
}

// The quotient is rounded, not cut off: 681 / 15 = 45.4 gives 45, and -97.5 / 15 = -6.5 gives the
// even -6.
TEST(Twips, TwipsToPixels) {
    const struct {
        double twips;
        int twipsPerPixel;
        int pixels;
    } cases[] = {
        {1500, 15, 100}, {112.5, 15, 8},                                         // 7.5
        {97.5, 15, 6},                                                           // 6.5
        {-97.5, 15, -6}, {121, 15, 8},   {681, 15, 45}, {7, 15, 0}, {6, 12, 0},  // 0.5
        {18, 12, 2},                                                             // 1.5
        {100, 0, 100},  // no division by zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwipsToPixels(c.twips, c.twipsPerPixel), c.pixels)
            << c.twips << " / " << c.twipsPerPixel;
    }
}

}  // namespace
}  // namespace quillfen::testing
