/*
 * Checks that a text joins the recent ones at the front, that an empty one changes nothing and
 * that the length stays limited.
 */
#include "core/recent_texts.h"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

using List = std::vector<std::string>;

TEST(WithRecent, NewestFirstEachOnceAtMostTheLimit) {
    EXPECT_EQ(WithRecent({}, "a"), List{"a"});
    EXPECT_EQ(WithRecent({"b", "a"}, "c"), (List{"c", "b", "a"}));
    EXPECT_EQ(WithRecent({"b", "a", "c"}, "a"), (List{"a", "b", "c"})) << "moved up, not twice";
    EXPECT_EQ(WithRecent({"b", "a"}, ""), (List{"b", "a"}));
    List ten;
    for (int i = 9; i >= 0; --i) {
        ten.push_back(std::to_string(i));
    }
    // The list runs from "9" to "0", so one more pushes out "0".
    const List eleven = WithRecent(ten, "new");
    ASSERT_EQ(eleven.size(), kRecentTexts);
    EXPECT_EQ(eleven.front(), "new");
    EXPECT_EQ(eleven.back(), "1") << "the oldest dropped";
}

}  // namespace
}  // namespace quillfen
