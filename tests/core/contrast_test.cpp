/*
 * Checks the contrast ratio between two colours, then uses that ratio to judge the tag colour
 * chosen for a background: at least 4.5 on each grey tried, and bright blue kept on the light ones
 * named.
 */
#include "core/contrast.h"

#include <gtest/gtest.h>

namespace quillfen::testing {
namespace {

// Black on white gives (1 + 0.05) / (0 + 0.05) = 21, in either order; equal colours give 1.
TEST(ContrastRatio, MeasuresAsTheGuidelinesDo) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({0, 0, 255}, {255, 255, 255}), 8.59, 0.01);
    EXPECT_NEAR(ContrastRatio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio({10, 20, 30}, {10, 20, 30}), 1.0, 1e-9);
}

TEST(ReadableTagColour, StaysBrightBlueOnWhiteAndIsReadableOnAnyBackground) {
    EXPECT_EQ(ReadableTagColour({255, 255, 255}), kBrightBlue);
    EXPECT_EQ(ReadableTagColour({246, 245, 244}), kBrightBlue) << "a light desktop's base";
    // The counter is an int because a std::uint8_t would wrap from 255 to 4 and never end the
    // loop.
    for (int grey = 0; grey <= 255; grey += 5) {
        const Rgb background{static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey),
                             static_cast<std::uint8_t>(grey)};
        const Rgb tag = ReadableTagColour(background);
        EXPECT_GE(ContrastRatio(tag, background), 4.5) << grey;
        EXPECT_GE(tag.blue, tag.red) << "still a blue, at " << grey;
    }
    // A dark desktop's base: a light blue, not white.
    const Rgb dark = ReadableTagColour({36, 36, 36});
    EXPECT_GE(ContrastRatio(dark, {36, 36, 36}), 4.5);
    // White would pass the loop's blue-against-red check, so it is ruled out here.
    EXPECT_LT(dark.red, 255);
    EXPECT_EQ(dark.blue, 255);
}

}  // namespace
}  // namespace quillfen::testing
