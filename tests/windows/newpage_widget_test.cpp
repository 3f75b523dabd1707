/*
 * Checks the window that builds a whole new page from a title and some text and puts it in place
 * of the old page. Each test opens ShowNewPage through DriveModal, fills the fields by keyboard or
 * click, and then looks at the text, caret, focus and format of the buffer. One test spells out
 * the full markup; later ones compare with EasyPage, so they depend on the fields reaching it
 * unchanged. Cancelled windows must leave the old page as it was.
 */
#include <QLineEdit>

#include "core/easy_page.h"
#include "core/line_ends.h"
#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "windows/newpage_dialog.h"

namespace quillfen::testing {
namespace {

class NewPageTest : public ::testing::Test {
  protected:
    // The caret is put at 4 because Create must move it to 0 and Cancel must leave it; starting at
    // 0 would hide the difference.
    NewPageTest() {
        buffer.SetText("old text");
        EXPECT_TRUE(buffer.SetSelStart(4));
        buffer.LoseFocus();
    }

    TextBuffer buffer;
};

TEST_F(NewPageTest, CreateFromTheKeyboardReplacesTheText) {
    DriveModal([&] { ShowNewPage(nullptr, buffer); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Quillfen - Create New Page");
                   EXPECT_EQ(Focused(), "NewTitle");
                   Type("Hi");
                   Press(Qt::Key_Return);  // no default button: nothing happens
                   Press(Qt::Key_Escape);  // nor a cancel button
                   EXPECT_TRUE(dialog.isVisible());
                   Press(Qt::Key_Tab);
                   EXPECT_EQ(Focused(), "NewText");
                   Type("one");
                   Press(Qt::Key_Return);  // a new line, the next paragraph
                   Type("two");
                   Press(Qt::Key_Tab);
                   EXPECT_EQ(Focused(), "Command2");
                   Press(Qt::Key_Return);  // Create, the button with the focus
               });
    // The title is used twice, in TITLE and in H1, and each typed line becomes its own paragraph.
    // Nothing of the old text remains.
    EXPECT_EQ(buffer.Text(),
              "<HTML>\r\n<HEAD>\r\n<TITLE>Hi</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<H1>Hi</H1>\r\n"
              "<HR>\r\n\r\n<P>one</P>\r\n<P>two</P>\r\n\r\n<ADDRESS> </ADDRESS>\r\n</BODY>\r\n"
              "</HTML>");
    EXPECT_EQ(buffer.SelStart(), 0);
    EXPECT_TRUE(buffer.HasFocus());
}

TEST_F(NewPageTest, EmptyTitleIsRefusedButSpacesAreATitle) {
    DriveModal([&] { ShowNewPage(nullptr, buffer); },
               [&](QDialog& dialog) {
                   // Goes past the title without typing, so Create is pressed with text but no
                   // title. The window must stay open, put the focus back in the title and leave
                   // the page alone.
                   Press(Qt::Key_Tab);
                   Type("text");
                   Press(Qt::Key_Tab);
                   Press(Qt::Key_Space);  // Create
                   EXPECT_TRUE(dialog.isVisible());
                   EXPECT_EQ(Focused(), "NewTitle");
                   EXPECT_EQ(buffer.Text(), "old text");
                   Type("  ");
                   Find<QAbstractButton>(dialog, "Command2")->click();
               });
    // The two spaces must arrive untrimmed, both as proof that they count as a title and as the
    // title itself.
    EXPECT_EQ(buffer.Text(), EasyPage("  ", "text"));
}

TEST_F(NewPageTest, CancelAndTheCloseBoxLeaveTheText) {
    DriveModal([&] { ShowNewPage(nullptr, buffer); },
               [&](QDialog& dialog) {
                   Type("Title");
                   Find<QAbstractButton>(dialog, "Command1")->click();
               });
    EXPECT_EQ(buffer.Text(), "old text");
    EXPECT_EQ(buffer.SelStart(), 4);
    EXPECT_TRUE(buffer.HasFocus());
    // Closing returned the focus; it is dropped so that the check after the close box has
    // something to show.
    buffer.LoseFocus();
    DriveModal([&] { ShowNewPage(nullptr, buffer); },
               [&](QDialog& dialog) {
                   // A new window: it starts empty.
                   EXPECT_EQ(Find<QLineEdit>(dialog, "NewTitle")->text(), "");
                   dialog.close();
               });
    EXPECT_EQ(buffer.Text(), "old text");
    EXPECT_TRUE(buffer.HasFocus());
}

// The page it builds takes the line end of the page it replaces, and is a
// new page: UTF-8. Cancel leaves the old page as it was.
TEST_F(NewPageTest, TheNewPageTakesTheLineEndOfThePageBefore) {
    // Each line end is paired with a character that must not occur in the result: \r for an LF
    // page, \n for a CR page.
    for (const auto& [lineEnd, other] : {std::pair{LineEnd::Lf, '\r'}, {LineEnd::Cr, '\n'}}) {
        // Set in every pass, because the page created in the pass before left the encoding at
        // UTF-8.
        buffer.SetFormat({Encoding::Koi8R, lineEnd});
        DriveModal([&] { ShowNewPage(nullptr, buffer); },
                   [&](QDialog& dialog) { Find<QAbstractButton>(dialog, "Command1")->click(); });
        EXPECT_EQ(buffer.Format(), (PageFormat{Encoding::Koi8R, lineEnd}));

        DriveModal([&] { ShowNewPage(nullptr, buffer); },
                   [&](QDialog& dialog) {
                       Type("Hi");
                       Press(Qt::Key_Tab);
                       Type("one");
                       Press(Qt::Key_Return);
                       Type("two");
                       Find<QAbstractButton>(dialog, "Command2")->click();
                   });
        // The typed break goes through EasyPage as \r\n and only then is the whole page converted,
        // so the markup's own line ends change along with the text's.
        EXPECT_EQ(buffer.Text(), ConvertLineEnds(EasyPage("Hi", "one\r\ntwo"), lineEnd));
        EXPECT_EQ(buffer.Text().find(other), std::string::npos);
        EXPECT_EQ(buffer.Format(), (PageFormat{Encoding::Utf8, lineEnd}));
    }
}

}  // namespace
}  // namespace quillfen::testing
