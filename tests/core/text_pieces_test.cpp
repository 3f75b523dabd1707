#include <gtest/gtest.h>

#include "core/editor_page.h"

namespace quillfen::testing {
namespace {

// A stretch copied from the two pieces, on either side of the split or
// across it, clamped to the text.
TEST(TextPieces, CopyTakesTheStretchFromEitherPieceOrBoth) {
    struct Case {
        std::string_view first;
        std::string_view second;
        Pos from;
        Pos to;
        std::string_view copy;
    };
    const Case cases[] = {
        {"abcd", "efgh", 1, 3, "bc"},       {"abcd", "efgh", 5, 7, "fg"},
        {"abcd", "efgh", 2, 6, "cdef"},     {"abcd", "efgh", 4, 4, ""},
        {"abcd", "efgh", 0, 8, "abcdefgh"}, {"abcd", "efgh", -5, 100, "abcdefgh"},
        {"abcd", "efgh", 6, 2, ""},         {"", "efgh", 1, 3, "fg"},
        {"abcd", "", 1, 9, "bcd"},          {"abcd", "efgh", 4, 5, "e"},
        {"abcd", "efgh", 3, 4, "d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((TextPieces{c.first, c.second}.Copy(c.from, c.to)), c.copy)
            << c.first << "|" << c.second << " [" << c.from << ", " << c.to << ")";
    }
}

}  // namespace
}  // namespace quillfen::testing
