/*
 * Tests the builder that wraps typed text as a heading or a paragraph and puts it in place of the
 * selection. One InfoBuilder lives as long as the test and uses the same window for both jobs,
 * with Text1 and a level bar for headings and Text2 for paragraphs. Values set in one use can
 * therefore show up in the next, and the tests pin down which of them stay. Cancelling must leave
 * both the text and the selection alone.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>

#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "windows/info_dialog.h"

namespace quillfen::testing {
namespace {

// An editor holding "aXb" with the X selected and the focus elsewhere.
class InfoBuilderTest : public ::testing::Test {
  protected:
    InfoBuilderTest() {
        buffer.SetText("aXb");
        EXPECT_TRUE(buffer.SetSelStart(1));
        EXPECT_TRUE(buffer.SetSelLength(1));
        buffer.LoseFocus();
    }

    // Declared before builder, which is constructed from it: members are initialised in this
    // order.
    TextBuffer buffer;
    InfoBuilder builder{nullptr, buffer};
};

TEST_F(InfoBuilderTest, HeadingFromTheKeyboard) {
    DriveModal([&] { builder.ShowHeading(); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Quillfen - Heading");
                   EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), "Enter a Heading");
                   // A heading uses the one-line field and the level frame; for a paragraph, Text1
                   // and Frame2 must be the hidden ones.
                   EXPECT_FALSE(Find<QWidget>(dialog, "Text2")->isVisible());
                   EXPECT_TRUE(Find<QWidget>(dialog, "Frame2")->isVisible());
                   EXPECT_EQ(Focused(), "Text1");
                   Type("Welcome");
                   Press(Qt::Key_Tab);  // the style options, at None
                   // In a radio group the arrow key checks the next button as well as focusing it,
                   // so Bold is chosen without a Space.
                   Press(Qt::Key_Down);
                   EXPECT_EQ(Focused(), "Bold");
                   Press(Qt::Key_Tab);
                   Press(Qt::Key_Space);  // Centered
                   Press(Qt::Key_Tab);
                   EXPECT_EQ(Focused(), "VScroll1");
                   // One step down the bar must show level 2, the number that ends up in the H2
                   // tags.
                   Press(Qt::Key_Down);
                   EXPECT_EQ(Find<QLabel>(dialog, "Label2")->text(), "2");
                   Press(Qt::Key_Return);  // Ok, the default button
               });
    const std::string fragment = "<H2> <P ALIGN=CENTER> <B> Welcome </B></P> </H2>\r\n";
    EXPECT_EQ(buffer.Text(), "a" + fragment + "b");
    // The fragment is 50 characters with its line end, so the caret must be at 51, before the b.
    // Nothing is selected any more because the X was replaced.
    EXPECT_EQ(buffer.SelStart(), 1 + static_cast<Pos>(fragment.size()));
    EXPECT_EQ(buffer.SelLength(), 0);
    EXPECT_TRUE(buffer.HasFocus());
}

TEST_F(InfoBuilderTest, ParagraphLinesAreKeptWithCrLf) {
    DriveModal([&] { builder.ShowParagraph(); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Quillfen - Paragraph");
                   EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), "Enter a Paragraph");
                   EXPECT_FALSE(Find<QWidget>(dialog, "Text1")->isVisible());
                   EXPECT_FALSE(Find<QWidget>(dialog, "Frame2")->isVisible());
                   EXPECT_EQ(Focused(), "Text2");
                   Type("one");
                   Press(Qt::Key_Return);  // a new line, not Ok
                   Type("two");
                   EXPECT_TRUE(dialog.isVisible());
                   // Tab has to leave the multi-line field; a tab character typed into it would
                   // spoil the fragment expected below.
                   Press(Qt::Key_Tab);
                   EXPECT_EQ(Focused(), "None");
                   PressMnemonic(dialog, Qt::Key_O);
               });
    // The break typed with Enter is written as \r\n. With the style at None and no centring, the
    // paragraph gets neither a style tag nor an ALIGN.
    const std::string fragment = "<P> one\r\ntwo </P>\r\n";
    EXPECT_EQ(buffer.Text(), "a" + fragment + "b");
    EXPECT_EQ(buffer.SelStart(), 1 + static_cast<Pos>(fragment.size()));
    EXPECT_TRUE(buffer.HasFocus());
}

TEST_F(InfoBuilderTest, OneWindowKeepsItsValuesBetweenUses) {
    // A QPointer turns null when its dialog is destroyed, so the last check can show that the
    // window outlived every use.
    QPointer<QDialog> first;
    DriveModal([&] { builder.ShowHeading(); },
               [&](QDialog& dialog) {
                   first = &dialog;
                   Type("Old heading");
                   Find<QRadioButton>(dialog, "Italics")->click();
                   Find<QCheckBox>(dialog, "Check1")->click();
                   Find<QScrollBar>(dialog, "VScroll1")->setValue(4);
                   Press(Qt::Key_Return);
               });
    DriveModal([&] { builder.ShowParagraph(); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(&dialog, first.data());
                   EXPECT_TRUE(Find<QRadioButton>(dialog, "Italics")->isChecked());
                   EXPECT_TRUE(Find<QCheckBox>(dialog, "Check1")->isChecked());
                   // This text is cancelled, yet the next paragraph window must still hold it.
                   Type("kept text");
                   Press(Qt::Key_Escape);  // Cancel
               });
    const std::string afterHeading = buffer.Text();
    DriveModal([&] { builder.ShowParagraph(); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(Find<QPlainTextEdit>(dialog, "Text2")->toPlainText(), "kept text");
                   dialog.close();  // the close box
               });
    DriveModal([&] { builder.ShowHeading(); },
               [&](QDialog& dialog) {
                   // Ok emptied the heading text, while the level, style and centring stay as the
                   // first use set them.
                   EXPECT_EQ(Find<QLineEdit>(dialog, "Text1")->text(), "");
                   EXPECT_EQ(Find<QScrollBar>(dialog, "VScroll1")->value(), 4);
                   EXPECT_EQ(Find<QLabel>(dialog, "Label2")->text(), "4");
                   EXPECT_TRUE(Find<QRadioButton>(dialog, "Italics")->isChecked());
                   Type("New");
                   Press(Qt::Key_Return);
               });
    EXPECT_NE(afterHeading.find("<H4> <P ALIGN=CENTER> <I> Old heading </I></P> </H4>\r\n"),
              std::string::npos);
    // The second heading follows the first because the caret was left after the first one's line
    // end. The two paragraph windows were cancelled and added nothing.
    EXPECT_EQ(buffer.Text(),
              "a<H4> <P ALIGN=CENTER> <I> Old heading </I></P> </H4>\r\n"
              "<H4> <P ALIGN=CENTER> <I> New </I></P> </H4>\r\nb");
    EXPECT_FALSE(first.isNull());
}

TEST_F(InfoBuilderTest, CancelInsertsNothingAndGivesTheEditorTheFocus) {
    // Runs one round for a given way of cancelling. The focus is dropped first, so each round
    // shows anew that closing returns it, and a selection length of 1 shows that the X is still
    // selected.
    const auto cancelWith = [&](const std::function<void(QDialog&)>& cancel) {
        buffer.LoseFocus();
        DriveModal([&] { builder.ShowHeading(); },
                   [&](QDialog& dialog) {
                       Type("never");
                       cancel(dialog);
                   });
        EXPECT_EQ(buffer.Text(), "aXb");
        EXPECT_EQ(buffer.SelLength(), 1);
        EXPECT_TRUE(buffer.HasFocus());
    };
    cancelWith([](QDialog&) { Press(Qt::Key_Escape); });
    // Command2 is the Cancel button in this window, whereas the image and new page windows use
    // that name for Ok and Create.
    cancelWith([](QDialog& dialog) { Find<QAbstractButton>(dialog, "Command2")->click(); });
    cancelWith([](QDialog& dialog) { dialog.close(); });
}

}  // namespace
}  // namespace quillfen::testing
