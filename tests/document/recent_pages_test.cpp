/*
 * Checks the list of recently used pages: newest first, no path twice, no empty path, eight at
 * most.
 */
#include "document/recent_pages.h"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentPages, NewestFirstEachOnceAtMostEight) {
    RecentPages recent;
    for (const char* path : {"/a", "/b", "/c", "/b", ""}) {
        recent.Use(path);
    }
    EXPECT_EQ(recent.Paths(), (Paths{"/b", "/c", "/a"}));
    // Nine new paths push out /a, /b and /c and then /p1, the oldest of the nine.
    for (int i = 1; i <= 9; ++i) {
        recent.Use("/p" + std::to_string(i));
    }
    EXPECT_EQ(recent.Paths(), (Paths{"/p9", "/p8", "/p7", "/p6", "/p5", "/p4", "/p3", "/p2"}));
    recent.Remove("/p5");
    recent.Remove("/absent");
    EXPECT_EQ(recent.Paths(), (Paths{"/p9", "/p8", "/p7", "/p6", "/p4", "/p3", "/p2"}));
    recent.Clear();
    EXPECT_TRUE(recent.Paths().empty());
}

TEST(RecentPages, AStoredListIsTidiedAsItIsRead) {
    // The empty entry and the second /1 go before the limit is applied, so nine paths remain and
    // only /9 is cut off.
    const Paths stored = {"/1", "", "/2", "/1", "/3", "/4", "/5", "/6", "/7", "/8", "/9"};
    EXPECT_EQ(RecentPages(stored).Paths(), (Paths{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}));
}

}  // namespace
}  // namespace quillfen
