/*
 * Opens the link and anchor dialog over a two-letter buffer and works it with keys, mnemonics and
 * button clicks, then compares the buffer with the markup that should stand at the caret. In each
 * test DriveModal takes two functions: one shows the dialog, the other acts on it while it is up
 * and must end it. The checks on the buffer come after DriveModal returns, because Ok inserts
 * there and cancelling leaves it alone. The fixture's buffer starts without focus, so a later
 * HasFocus shows that the dialog handed focus back.
 */
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "support/scripted_prompts.h"
#include "windows/anchor_dialog.h"

namespace quillfen::testing {
namespace {

class LinkAnchorTest : public ::testing::Test {
  protected:
    // The caret goes between the two letters, so inserted markup must come out as "a" + markup +
    // "b" and a wrong position shows at once.
    LinkAnchorTest() {
        buffer.SetText("ab");
        EXPECT_TRUE(buffer.SetSelStart(1));
        buffer.LoseFocus();
    }

    // Walks kLinkKinds and looks up the radio button named after each kind, so the result follows
    // the table's order. Each name in the table needs a button in the dialog, since the result of
    // Find is used unchecked.
    static QStringList EnabledKinds(const QDialog& dialog) {
        QStringList enabled;
        for (const LinkKindInfo& info : kLinkKinds) {
            const std::string name(info.name);
            if (Find<QRadioButton>(dialog, name.c_str())->isEnabled()) {
                enabled.append(QString::fromStdString(name));
            }
        }
        return enabled;
    }

    TextBuffer buffer;
    ScriptedPrompts prompts;
};

TEST_F(LinkAnchorTest, FtpLinkFromTheKeyboard) {
    DriveModal([&] { ShowLinkAnchor(nullptr, buffer, prompts); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Quillfen - Anchor");
                   EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), "Enter the location to");
                   EXPECT_EQ(Focused(), "Text1");
                   Type("archive/pub");
                   Press(Qt::Key_Return);  // no default button: nothing happens
                   EXPECT_TRUE(dialog.isVisible());
                   // The first Tab lands on the Browse button and the second on the description
                   // field.
                   Press(Qt::Key_Tab);  // Browse
                   Press(Qt::Key_Tab);
                   Type("Files");
                   Press(Qt::Key_Tab);
                   EXPECT_EQ(Focused(), "Relative");
                   Press(Qt::Key_Down);  // the kinds stand three to a row
                   EXPECT_EQ(Focused(), "Https");
                   Press(Qt::Key_Right);
                   EXPECT_EQ(Focused(), "Ftp");
                   PressMnemonic(dialog, Qt::Key_O);
               });
    const std::string link = "<A HREF=\"ftp://archive/pub\"> Files </A>";
    EXPECT_EQ(buffer.Text(), "a" + link + "b");
    // The caret ends behind the inserted link: the link is 39 characters long, so it moves from 1
    // to 40.
    EXPECT_EQ(buffer.SelStart(), 1 + static_cast<Pos>(link.size()));
    EXPECT_TRUE(buffer.HasFocus());
}

TEST_F(LinkAnchorTest, AnchorModeLeavesOnlyInternalAndWritesAName) {
    DriveModal([&] { ShowLinkAnchor(nullptr, buffer, prompts); },
               [&](QDialog& dialog) {
                   // Starts from a kind other than Internal, so the switch to anchor mode has to
                   // change it.
                   Find<QRadioButton>(dialog, "Http")->click();
                   Type("top");
                   Press(Qt::Key_Tab, Qt::ShiftModifier);
                   EXPECT_EQ(Focused(), "Link");
                   // The arrow key moves the check along with the focus, which is what switches
                   // the mode.
                   Press(Qt::Key_Right);
                   EXPECT_TRUE(Find<QRadioButton>(dialog, "Anchor")->isChecked());
                   EXPECT_TRUE(Find<QRadioButton>(dialog, "Internal")->isChecked());
                   EXPECT_EQ(EnabledKinds(dialog), QStringList({"Internal"}));
                   EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), "Enter the name of the");
                   EXPECT_EQ(Find<QLabel>(dialog, "Label2")->text(), "Enter text to anchor to");
                   // Three Tabs lead from the mode buttons over the name field and Browse to the
                   // text field.
                   Press(Qt::Key_Tab);
                   Press(Qt::Key_Tab);
                   Press(Qt::Key_Tab);
                   Type("Top");
                   Find<QAbstractButton>(dialog, "Command2")->click();
               });
    // The name is written as typed, with no trace of the Http kind picked before the switch.
    EXPECT_EQ(buffer.Text(), "a<A NAME=\"top\"> Top </A>b");
}

TEST_F(LinkAnchorTest, BackToLinkModeStartsFromRelative) {
    DriveModal([&] { ShowLinkAnchor(nullptr, buffer, prompts); },
               [&](QDialog& dialog) {
                   // Going to anchor mode and back must free the kinds again and pick Relative,
                   // not leave Internal checked.
                   Find<QRadioButton>(dialog, "Anchor")->click();
                   Find<QRadioButton>(dialog, "Link")->click();
                   EXPECT_TRUE(Find<QRadioButton>(dialog, "Relative")->isChecked());
                   EXPECT_EQ(EnabledKinds(dialog).size(), 10);
                   EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), "Enter the the location to");
                   EXPECT_EQ(Find<QLabel>(dialog, "Label2")->text(),
                             "Enter a description of the link");
                   Find<QRadioButton>(dialog, "Telnet")->click();
                   Type("host");
                   Find<QAbstractButton>(dialog, "Command2")->click();
               });
    // An empty description still gets its two blanks, so two spaces stand between the tags.
    EXPECT_EQ(buffer.Text(), "a<A HREF=\"telnet://host\">  </A>b");
}

TEST_F(LinkAnchorTest, CancelInsertsNothing) {
    DriveModal([&] { ShowLinkAnchor(nullptr, buffer, prompts); },
               [&](QDialog& dialog) {
                   Type("x");
                   Press(Qt::Key_Escape);  // no cancel button
                   EXPECT_TRUE(dialog.isVisible());
                   PressMnemonic(dialog, Qt::Key_C);
               });
    EXPECT_EQ(buffer.Text(), "ab");
    EXPECT_TRUE(buffer.HasFocus());
    // Takes the focus away again; otherwise the last check would pass on what the first run left
    // behind.
    buffer.LoseFocus();
    // Closing the window from its frame counts as cancelling too.
    DriveModal([&] { ShowLinkAnchor(nullptr, buffer, prompts); },
               [&](QDialog& dialog) { dialog.close(); });
    EXPECT_EQ(buffer.Text(), "ab");
    EXPECT_TRUE(buffer.HasFocus());
}

}  // namespace
}  // namespace quillfen::testing
