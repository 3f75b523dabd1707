/*
 * Runs the shared editor buffer contract on TextBuffer, then checks its own key handlers and
 * colours.
 */
#include "core/text_buffer.h"

#include "core/editor_buffer_contract.h"

namespace quillfen::testing {
namespace {

// Owns the buffer, so the reference handed to the contract lasts only as long as the maker.
struct TextBufferMaker {
    TextBuffer text;
    EditorBuffer& buffer() { return text; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Text, EditorBufferContract, TextBufferMaker);

TEST(TextBuffer, KeyDownReachesEveryHandlerInOrder) {
    TextBuffer buffer;
    std::string order;
    buffer.OnKeyDown([&] { order += "a"; });
    buffer.OnKeyDown([&] { order += "b"; });
    buffer.PressKey();
    EXPECT_EQ(order, "ab");
}

// Two characters go in front, so the blue on 0 to 2 moves to 2 to 4.
TEST(TextBuffer, InsertedTextIsBlackAndColoursShiftWithTheText) {
    TextBuffer buffer;
    buffer.SetText("<a>");
    ASSERT_TRUE(buffer.SetSelLength(3));
    buffer.SetSelColor(kBrightBlue);
    ASSERT_TRUE(buffer.SetSelStart(0));
    buffer.SetSelText("xy");
    EXPECT_EQ(buffer.ColorAt(0), kBlack);
    EXPECT_EQ(buffer.ColorAt(1), kBlack);
    EXPECT_EQ(buffer.ColorAt(2), kBrightBlue);
    EXPECT_EQ(buffer.ColorAt(4), kBrightBlue);
}

}  // namespace
}  // namespace quillfen::testing
