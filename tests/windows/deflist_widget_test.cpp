/*
 * Builds definition lists in the dialog from the keyboard and with its buttons, then compares the
 * buffer with the DL markup inserted at the caret. Terms and definitions are kept in two lists
 * that have to stay in step: adding, picking, moving and removing act on both. ShowDefinitionList
 * runs inside DriveModal, whose second function must end the dialog, and the fixture counts
 * selection changes to show how often the buffer was touched.
 */
#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "windows/deflist_dialog.h"
#include "windows/list_widgets.h"

namespace quillfen::testing {
namespace {

class DefinitionListTest : public ::testing::Test {
  protected:
    DefinitionListTest() {
        buffer.SetText("ab");
        EXPECT_TRUE(buffer.SetSelStart(1));
        // Registered after the caret is set, so the count covers the dialog's work and not this
        // setup.
        buffer.OnSelChange([this] { ++selChanges; });
        buffer.LoseFocus();
    }

    // Adds pairs the way the user does: term, Tab, definition, Enter.
    static void AddPairs(const std::vector<std::pair<QString, QString>>& pairs) {
        // Needs the focus in the term field at the start. Each Enter puts it back there, which is
        // what lets the next pair follow directly.
        for (const auto& [term, definition] : pairs) {
            Type(term);
            Press(Qt::Key_Tab);  // past the terms
            Press(Qt::Key_Tab);
            Type(definition);
            Press(Qt::Key_Return);  // Add, the default button
        }
    }

    TextBuffer buffer;
    int selChanges = 0;
};

TEST_F(DefinitionListTest, PairsFromTheKeyboardMoveTogether) {
    DriveModal([&] { ShowDefinitionList(nullptr, buffer); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Quillfen - Definition List");
                   EXPECT_EQ(Focused(), "Term");
                   AddPairs({{"Tag", "A markup element"}, {"HTML", "The language"}});
                   EXPECT_EQ(Focused(), "Term");  // Add goes back to the term
                   Type("dropped");               // typed, never added
                   Press(Qt::Key_Tab);
                   Press(Qt::Key_Tab);
                   Type("also dropped");
                   // The arrows leave the typed text and walk the list; they end on row 1, and the
                   // term list must follow to the same row.
                   Press(Qt::Key_Down);
                   Press(Qt::Key_Down);  // picks HTML in the definition list
                   EXPECT_EQ(ListOf(dialog, "Term").selected, 1);
                   EXPECT_EQ(ListOf(dialog, "Definition").selected, 1);
                   // Moves row 1 to row 0 in both lists, and the selection goes with the moved
                   // pair.
                   Find<QAbstractButton>(dialog, "Command4")->click();  // Up
                   EXPECT_EQ(ListOf(dialog, "Term").items, QStringList({"HTML", "Tag"}));
                   EXPECT_EQ(ListOf(dialog, "Definition").items,
                             QStringList({"The language", "A markup element"}));
                   EXPECT_EQ(ListOf(dialog, "Term").selected, 0);
                   EXPECT_EQ(ListOf(dialog, "Definition").selected, 0);
                   PressMnemonic(dialog, Qt::Key_O);
               });
    // The pairs appear in their new order, and the texts typed without Enter are left out.
    const std::string list =
        "<DL>\r\n<DT> HTML\r\n<DD> The language\r\n<DT> Tag\r\n<DD> A markup element\r\n"
        "</DL>\r\n";
    EXPECT_EQ(buffer.Text(), "a" + list + "b");
    // The list is 76 characters long, so the caret moves from 1 to 77.
    EXPECT_EQ(buffer.SelStart(), 1 + static_cast<Pos>(list.size()));
    // The whole list goes in as one change; inserting it line by line would count more.
    EXPECT_EQ(selChanges, 1);
    EXPECT_TRUE(buffer.HasFocus());
}

TEST_F(DefinitionListTest, APickInEitherListSelectsThePairAndRemoveTakesBoth) {
    DriveModal([&] { ShowDefinitionList(nullptr, buffer); },
               [&](QDialog& dialog) {
                   AddPairs({{"t1", "d1"}, {"t2", "d2"}, {"t3", "d3"}});
                   // The two picks go in opposite directions, once from each list, to show that
                   // either one leads the other.
                   ClickItem(dialog, "Definition", 1);
                   EXPECT_EQ(ListOf(dialog, "Term").selected, 1);
                   ClickItem(dialog, "Term", 2);
                   EXPECT_EQ(ListOf(dialog, "Definition").selected, 2);
                   // The last pair has nowhere to go, so the order must stay as it is.
                   Find<QAbstractButton>(dialog, "Command5")->click();  // Down on the last
                   EXPECT_EQ(ListOf(dialog, "Term").items, QStringList({"t1", "t2", "t3"}));
                   ClickItem(dialog, "Definition", 0);
                   // Removing takes row 0 from both lists and leaves nothing selected, so the
                   // second Remove below finds no pair to take.
                   Find<QAbstractButton>(dialog, "Command3")->click();  // Remove
                   EXPECT_EQ(ListOf(dialog, "Term").items, QStringList({"t2", "t3"}));
                   EXPECT_EQ(ListOf(dialog, "Definition").items, QStringList({"d2", "d3"}));
                   EXPECT_EQ(ListOf(dialog, "Term").selected, -1);
                   EXPECT_EQ(ListOf(dialog, "Definition").selected, -1);
                   Find<QAbstractButton>(dialog, "Command3")->click();  // nothing selected
                   EXPECT_EQ(ListOf(dialog, "Term").items.size(), 2);
                   Find<QAbstractButton>(dialog, "Command9")->click();  // Ok
               });
    EXPECT_EQ(buffer.Text(), "a<DL>\r\n<DT> t2\r\n<DD> d2\r\n<DT> t3\r\n<DD> d3\r\n</DL>\r\nb");
}

TEST_F(DefinitionListTest, CancelInsertsNothing) {
    DriveModal([&] { ShowDefinitionList(nullptr, buffer); },
               [&](QDialog& dialog) {
                   // Adds a pair first, so that cancelling has something to throw away.
                   AddPairs({{"t", "d"}});
                   Press(Qt::Key_Escape);
                   // Escape must not end the dialog; the Cancel mnemonic does.
                   EXPECT_TRUE(dialog.isVisible());
                   PressMnemonic(dialog, Qt::Key_C);
               });
    // The text stays the same and no selection change is counted, yet the focus still returns to
    // the buffer.
    EXPECT_EQ(buffer.Text(), "ab");
    EXPECT_EQ(selChanges, 0);
    EXPECT_TRUE(buffer.HasFocus());
}

}  // namespace
}  // namespace quillfen::testing
