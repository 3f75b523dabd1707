/*
 * Runs ResizeRule over a table of window sizes and compares the whole placement it returns. Each
 * case starts from the same earlier placement, kBefore, whose values differ from the computed
 * ones, so a kept size shows up as such.
 */
#include "shell/resize_rule.h"

#include <gtest/gtest.h>

namespace quillfen::testing {
namespace {

struct ResizeCase {
    const char* what;
    int windowWidth;
    int windowHeight;
    EditorPlacement expected;
};

// The case as the test's name shows it.
void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << c.what;
}

class ResizeRuleTest : public ::testing::TestWithParam<ResizeCase> {};

// The editor before each resize: somewhere else, at some other size.
constexpr EditorPlacement kBefore{40, 50, 3000, 2000, 2520};

TEST_P(ResizeRuleTest, PlacesTheEditor) {
    const auto& c = GetParam();
    EXPECT_EQ(ResizeRule(c.windowWidth, c.windowHeight, kBefore), c.expected) << c.what;
}

// Above both limits the editor gets the window's width less 120 and its height less 680, and the
// wrap width is the editor's width less 480, but not below 0: 5784 gives 5664, then 5184.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ResizeRuleTest,
    ::testing::Values(
        ResizeCase{"initial size", 5784, 6348, {12, 12, 5664, 5668, 5184}},
        ResizeCase{"width at most 121 keeps the size", 121, 6348, {12, 12, 3000, 2000, 2520}},
        ResizeCase{"height at most 681 keeps the size", 5784, 681, {12, 12, 3000, 2000, 2520}},
        ResizeCase{"smallest size that applies", 122, 682, {12, 12, 2, 2, 0}},
        ResizeCase{"editor exactly 480 wide wraps at 0", 600, 1000, {12, 12, 480, 320, 0}},
        ResizeCase{"narrower editor clamps the wrap width", 599, 1000, {12, 12, 479, 320, 0}},
        ResizeCase{"just wider than the margin", 601, 1000, {12, 12, 481, 320, 1}}));

}  // namespace
}  // namespace quillfen::testing
