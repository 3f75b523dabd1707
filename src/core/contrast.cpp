/*
 * Weighs the linearised channels of a colour into a luminance, compares two of these as a ratio,
 * and uses that ratio to pick a readable tag colour by trying ever stronger mixes.
 */
#include "core/contrast.h"

#include <algorithm>
#include <cmath>

namespace quillfen {
namespace {

constexpr double kReadable = 4.5;

double Channel(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb colour) {
    return 0.2126 * Channel(colour.red) + 0.7152 * Channel(colour.green) +
           0.0722 * Channel(colour.blue);
}

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, double share) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

}  // namespace

double ContrastRatio(Rgb first, Rgb second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb ReadableTagColour(Rgb background) {
    // Near 0.18 white and black contrast about equally: white gives 1.05 / 0.23, about 4.57, and
    // black 0.23 / 0.05, or 4.6. So the chosen target itself always reaches kReadable.
    const Rgb target = Luminance(background) < 0.18 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    for (int step = 0; step <= 100; ++step) {
        const double share = step / 100.0;
        const Rgb colour{Mix(kBrightBlue.red, target.red, share),
                         Mix(kBrightBlue.green, target.green, share),
                         Mix(kBrightBlue.blue, target.blue, share)};
        if (ContrastRatio(colour, background) >= kReadable) {
            return colour;
        }
    }
    return target;
}

}  // namespace quillfen
