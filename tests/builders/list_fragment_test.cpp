/*
 * Checks two list builders by comparing their whole output, and the OrderedList that holds items
 * and a selected index. NormalListFragment runs over a table of cases; OrderedList's Up, Down and
 * Remove share one test body that receives the method as a pointer. The remaining tests cover
 * sequences of calls, and the last one takes pairs through an OrderedList and writes its Items
 * with DefinitionListFragment. Indexes count from 0, and -1 means that nothing is selected.
 */
#include "builders/list_fragment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillfen {
namespace {

using Items = std::vector<std::string>;

struct NormalListCase {
    const char* name;
    // Initialised as the items already in the list, the text still in the entry field, and whether
    // the list is numbered.
    NormalList list;
    std::string fragment;
};

// The case as the test's name shows it.
void PrintTo(const NormalListCase& c, std::ostream* out) {
    *out << c.name;
}

class NormalListFragmentTest : public ::testing::TestWithParam<NormalListCase> {};

TEST_P(NormalListFragmentTest, ComposesTheList) {
    EXPECT_EQ(NormalListFragment(GetParam().list), GetParam().fragment);
}

// Typed text that was never added is written as the last item, but only when it is not empty: the
// Empty case yields no LI line at all. An empty string among the items themselves does get its
// line. Spaces and markup characters pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalListFragmentTest,
    ::testing::Values(NormalListCase{"Bulleted",
                                     {{"Apples", "Pears"}, "", false},
                                     "<UL>\r\n    <LI> Apples\r\n    <LI> Pears\r\n</UL>\r\n"},
                      NormalListCase{"NumberedWithTypedItemLast",
                                     {{"Apples"}, "Pears", true},
                                     "<OL>\r\n    <LI> Apples\r\n    <LI> Pears\r\n</OL>\r\n"},
                      NormalListCase{"Empty", {{}, "", false}, "<UL>\r\n</UL>\r\n"},
                      NormalListCase{"EmptyItemsKept",
                                     {{"", " x "}, "", true},
                                     "<OL>\r\n    <LI> \r\n    <LI>  x \r\n</OL>\r\n"},
                      NormalListCase{
                          "OnlyTyped", {{}, "<b>", false}, "<UL>\r\n    <LI> <b>\r\n</UL>\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefinitionListFragment, ComposesPairs) {
    EXPECT_EQ(DefinitionListFragment({{"Tag", "A markup element"}}),
              "<DL>\r\n<DT> Tag\r\n<DD> A markup element\r\n</DL>\r\n");
    // 6 for the DL line, 10 for DT, 23 for DD and 7 for the closing line, each counted with its
    // CRLF.
    EXPECT_EQ(DefinitionListFragment({{"Tag", "A markup element"}}).size(), 46u);
    EXPECT_EQ(DefinitionListFragment({}), "<DL>\r\n</DL>\r\n");
    EXPECT_EQ(DefinitionListFragment({{"a", "1"}, {"", ""}}),
              "<DL>\r\n<DT> a\r\n<DD> 1\r\n<DT> \r\n<DD> \r\n</DL>\r\n");
}

// Three items a, b, c with one of them selected.
OrderedList<std::string> ThreeItems(int selected) {
    OrderedList<std::string> list;
    for (const char* item : {"a", "b", "c"}) {
        list.Add(item);
    }
    // Has to follow the adds: an index outside the current list selects nothing, so selecting
    // first would leave -1.
    list.Select(selected);
    return list;
}

struct MoveCase {
    const char* name;
    int selected;
    // Up, Down and Remove share this signature, which lets one test body run them all.
    void (OrderedList<std::string>::*move)();
    Items after;
    int selectedAfter;
};

// The case as the test's name shows it.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class OrderedListMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(OrderedListMove, MovesTheSelectedItemAndKeepsItSelected) {
    const MoveCase& c = GetParam();
    OrderedList<std::string> list = ThreeItems(c.selected);
    (list.*c.move)();
    EXPECT_EQ(list.Items(), c.after);
    EXPECT_EQ(list.Selection(), c.selectedAfter);
}

// Up and Down swap the selected item with its neighbour and the selection follows it: b at 1 goes
// up to 0, giving b, a, c. At either end, or with no selection, the list and the selection stay as
// they are. Remove leaves nothing selected, even when items remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderedListMove,
    ::testing::Values(
        MoveCase{"UpFromMiddle", 1, &OrderedList<std::string>::Up, {"b", "a", "c"}, 0},
        MoveCase{"UpFromLast", 2, &OrderedList<std::string>::Up, {"a", "c", "b"}, 1},
        MoveCase{"UpOnFirstDoesNothing", 0, &OrderedList<std::string>::Up, {"a", "b", "c"}, 0},
        MoveCase{"UpWithoutSelection", -1, &OrderedList<std::string>::Up, {"a", "b", "c"}, -1},
        MoveCase{"DownFromFirst", 0, &OrderedList<std::string>::Down, {"b", "a", "c"}, 1},
        MoveCase{"DownOnLastDoesNothing", 2, &OrderedList<std::string>::Down, {"a", "b", "c"}, 2},
        MoveCase{"DownWithoutSelection", -1, &OrderedList<std::string>::Down, {"a", "b", "c"}, -1},
        MoveCase{"RemoveMiddle", 1, &OrderedList<std::string>::Remove, {"a", "c"}, -1},
        MoveCase{"RemoveLast", 2, &OrderedList<std::string>::Remove, {"a", "b"}, -1},
        MoveCase{
            "RemoveWithoutSelection", -1, &OrderedList<std::string>::Remove, {"a", "b", "c"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrderedList, UpThenDownRestoresTheOrder) {
    OrderedList<std::string> list = ThreeItems(1);
    list.Up();
    list.Down();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(list.Items(), (Items{"a", "b", "c"}));
    EXPECT_EQ(list.Selection(), 1);
}

TEST(OrderedList, RepeatedMovesCarryTheSameItemToTheEnd) {
    OrderedList<std::string> list = ThreeItems(0);
    // One call more than there are items: a goes from 0 to 1 to 2, and the last two calls must
    // change nothing.
    for (int i = 0; i < 4; ++i) {
        list.Down();
    }
    EXPECT_EQ(list.Items(), (Items{"b", "c", "a"}));
    EXPECT_EQ(list.Selection(), 2);
}

TEST(OrderedList, AddKeepsTheSelectionAndEmptyItems) {
    OrderedList<std::string> list = ThreeItems(1);
    list.Add("");
    EXPECT_EQ(list.Items(), (Items{"a", "b", "c", ""}));
    EXPECT_EQ(list.Selection(), 1);
}

TEST(OrderedList, SelectingOutsideTheListSelectsNothing) {
    OrderedList<std::string> list = ThreeItems(1);
    // One past the last index, 2. The earlier selection of 1 is dropped, not kept.
    list.Select(3);
    EXPECT_EQ(list.Selection(), -1);
    list.Select(-5);
    EXPECT_EQ(list.Selection(), -1);
}

TEST(OrderedList, PairsMoveAndGoAsOne) {
    OrderedList<DefinitionPair> pairs;
    pairs.Add({"t1", "d1"});
    pairs.Add({"t2", "d2"});
    pairs.Add({"t3", "d3"});
    pairs.Select(2);
    pairs.Up();
    // Up left the selection on t3, now at index 1 in t1, t3, t2. Without this line Remove would
    // take t3 and not t1.
    pairs.Select(0);
    pairs.Remove();
    std::string written = DefinitionListFragment(pairs.Items());
    EXPECT_EQ(written, "<DL>\r\n<DT> t3\r\n<DD> d3\r\n<DT> t2\r\n<DD> d2\r\n</DL>\r\n");
}

}  // namespace
}  // namespace quillfen
