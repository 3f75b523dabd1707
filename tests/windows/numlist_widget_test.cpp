/*
 * Drives the Normal List window with key presses and clicks, then checks what it leaves in a text
 * buffer. The fixture puts the caret between "a" and "b" and takes the focus away; DriveModal
 * opens the window with its first function and runs the second as the user. Checks on items,
 * selection and focus sit inside that script while the window is up, and each script ends by
 * closing it. Checks on the buffer come after.
 */
#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "windows/list_widgets.h"
#include "windows/numlist_dialog.h"

namespace quillfen::testing {
namespace {

class NormalListTest : public ::testing::Test {
  protected:
    // The caret is placed before the callback is registered, so that move is not counted in
    // selChanges. Dropping the focus last lets a later HasFocus() check show that the window gave
    // it back.
    NormalListTest() {
        buffer.SetText("ab");
        EXPECT_TRUE(buffer.SetSelStart(1));
        buffer.OnSelChange([this] { ++selChanges; });
        buffer.LoseFocus();
    }

    TextBuffer buffer;
    int selChanges = 0;
};

TEST_F(NormalListTest, NumberedListFromTheKeyboardWithATypedLastItem) {
    DriveModal([&] { ShowNormalList(nullptr, buffer); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Quillfen - Normal List");
                   EXPECT_EQ(Focused(), "Combo1");
                   Type("Apples");
                   Press(Qt::Key_Return);  // Add, the default button
                   Type("Pears");
                   Press(Qt::Key_Return);
                   EXPECT_EQ(ListOf(dialog, "Combo1").items, QStringList({"Apples", "Pears"}));
                   EXPECT_EQ(Focused(), "Combo1");
                   Type("Kiwis");  // typed, never added
                   // Six presses lead from the edit field through its list, Command1, Command2,
                   // Command5 and Command6 to the checked radio button.
                   for (int i = 0; i < 6; ++i) {
                       Press(Qt::Key_Tab);
                   }
                   EXPECT_EQ(Focused(), "Bulleted");
                   Press(Qt::Key_Right);
                   EXPECT_EQ(Focused(), "Numbered");
                   PressMnemonic(dialog, Qt::Key_O);
               });
    const std::string list =
        "<OL>\r\n    <LI> Apples\r\n    <LI> Pears\r\n    <LI> Kiwis\r\n</OL>\r\n";
    EXPECT_EQ(buffer.Text(), "a" + list + "b");
    // The caret ends right after the list, just before "b".
    EXPECT_EQ(buffer.SelStart(), 1 + static_cast<Pos>(list.size()));
    // The list goes in with one insert.
    EXPECT_EQ(selChanges, 1);
    EXPECT_TRUE(buffer.HasFocus());
}

TEST_F(NormalListTest, ArrowsSelectAndAMovedItemStaysSelected) {
    DriveModal([&] { ShowNormalList(nullptr, buffer); },
               [&](QDialog& dialog) {
                   for (const char* item : {"a", "b", "c"}) {
                       Type(item);
                       Press(Qt::Key_Return);
                   }
                   Press(Qt::Key_Down);
                   Press(Qt::Key_Down);  // b, from the edit field
                   EXPECT_EQ(ListOf(dialog, "Combo1").selected, 1);
                   auto* up = Find<QAbstractButton>(dialog, "Command5");
                   auto* down = Find<QAbstractButton>(dialog, "Command6");
                   up->click();
                   EXPECT_EQ(ListOf(dialog, "Combo1").items, QStringList({"b", "a", "c"}));
                   EXPECT_EQ(ListOf(dialog, "Combo1").selected, 0);
                   // This click must change nothing: if it moved b, the Down click that follows
                   // could not simply swap "b, a, c" back to "a, b, c" with b at index 1.
                   up->click();  // already first
                   down->click();
                   EXPECT_EQ(ListOf(dialog, "Combo1").items, QStringList({"a", "b", "c"}));
                   EXPECT_EQ(ListOf(dialog, "Combo1").selected, 1);
                   ClickItem(dialog, "Combo1", 2);
                   down->click();  // already last
                   EXPECT_EQ(ListOf(dialog, "Combo1").items, QStringList({"a", "b", "c"}));
                   EXPECT_EQ(ListOf(dialog, "Combo1").selected, 2);
                   EXPECT_EQ(Focused(), "Combo1 list");  // a click in the list focuses it
                   Find<QAbstractButton>(dialog, "Command2")->click();  // Remove c
                   EXPECT_EQ(ListOf(dialog, "Combo1").items, QStringList({"a", "b"}));
                   EXPECT_EQ(ListOf(dialog, "Combo1").selected, -1);
                   // Removing c left the selection at -1, so this click has no item to act on; the
                   // inserted text still holding both a and b confirms it.
                   Find<QAbstractButton>(dialog, "Command2")->click();  // nothing selected
                   Find<QAbstractButton>(dialog, "Command3")->click();  // Ok
               });
    EXPECT_EQ(buffer.Text(), "a<UL>\r\n    <LI> a\r\n    <LI> b\r\n</UL>\r\nb");
}

TEST_F(NormalListTest, CancelInsertsNothingAndTheNextUseStartsEmpty) {
    DriveModal([&] { ShowNormalList(nullptr, buffer); },
               [&](QDialog& dialog) {
                   Type("x");
                   Press(Qt::Key_Return);
                   // Changes the list kind as well as the items, so the second opening can show
                   // that both start afresh.
                   Find<QAbstractButton>(dialog, "Numbered")->click();
                   Press(Qt::Key_Escape);  // no cancel button: Esc does nothing
                   EXPECT_TRUE(dialog.isVisible());
                   PressMnemonic(dialog, Qt::Key_C);
               });
    EXPECT_EQ(buffer.Text(), "ab");
    EXPECT_TRUE(buffer.HasFocus());
    // The first closing returned the focus, so it is dropped again; otherwise the last HasFocus()
    // check would pass whatever the close box did.
    buffer.LoseFocus();
    DriveModal([&] { ShowNormalList(nullptr, buffer); },
               [&](QDialog& dialog) {
                   EXPECT_TRUE(ListOf(dialog, "Combo1").items.isEmpty());
                   EXPECT_TRUE(Find<QAbstractButton>(dialog, "Bulleted")->isChecked());
                   dialog.close();  // the close box
               });
    EXPECT_EQ(buffer.Text(), "ab");
    EXPECT_TRUE(buffer.HasFocus());
}

}  // namespace
}  // namespace quillfen::testing
