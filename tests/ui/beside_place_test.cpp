/*
 * Checks the corner PlaceBeside picks for a window that is to stand next to a main one on a given
 * screen. A table holds the inputs and expected corners, and a single test runs through its rows,
 * so a new situation needs only a new row.
 */
#include "ui/beside_place.h"

#include <gtest/gtest.h>

namespace quillfen::testing {
namespace {

struct BesideCase {
    const char* what;
    QSize size;
    QRect main;
    QRect screen;
    QPoint place;
};

const QRect kScreen(0, 0, 1024, 768);

// Rectangles are x, y, width, height. A main window at 198, 386 wide, ends at 584 and leaves 1024
// - 584 = 440 columns, so 440 just fits. Height is limited too: 400 tall on 768 can start no lower
// than 368.
const BesideCase kBesideCases[] = {
    {"room to the right", {400, 360}, {198, 120, 386, 423}, kScreen, {584, 120}},
    {"exactly room to the right", {440, 360}, {198, 120, 386, 423}, kScreen, {584, 120}},
    {"no room to the right, room to the left",
     {441, 360},
     {500, 100, 400, 400},
     kScreen,
     {59, 100}},
    {"a screen that does not start at 0",
     {300, 200},
     {1100, 50, 600, 400},
     {1024, 0, 1280, 1024},
     {1700, 50}},
    {"kept on the screen below", {300, 400}, {100, 600, 300, 160}, kScreen, {400, 368}},
    {"kept below a panel at the top",
     {300, 200},
     {100, -20, 300, 160},
     {0, 30, 1024, 738},
     {400, 30}},
    // 600 wide on a 1024 screen beside a 700 wide window as tall as the
    // screen: flush right it covers 438 of its columns, flush left 438 too,
    // so the right is taken.
    {"no room on either side, the right covers as little",
     {600, 300},
     {162, 0, 700, 768},
     kScreen,
     {424, 0}},
    {"no room on either side, the left covers less",
     {600, 300},
     {300, 0, 700, 768},
     kScreen,
     {0, 0}},
    {"below covers nothing", {900, 200}, {100, 50, 800, 400}, kScreen, {100, 450}},
    {"above covers nothing", {900, 200}, {100, 300, 800, 468}, kScreen, {100, 100}},
    {"larger than the screen", {1200, 900}, {0, 0, 500, 500}, kScreen, {0, 0}},
};

TEST(PlaceBeside, GoesToTheRightThenTheLeftThenWhereItCoversLeast) {
    for (const BesideCase& beside : kBesideCases) {
        // A failing row doesn't stop the rest; its text tells which it was.
        EXPECT_EQ(PlaceBeside(beside.size, beside.main, beside.screen), beside.place)
            << beside.what;
    }
}

}  // namespace
}  // namespace quillfen::testing
