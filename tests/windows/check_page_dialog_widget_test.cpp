/*
 * Runs the page checker window on known pages and compares its rows, its summary and the places
 * its rows lead to. CheckNow reads the buffer, shows the window and fills the Problems tree with
 * line, column and message; choosing a row then moves the buffer's caret. Rows count in characters
 * while the buffer counts in UTF-8 bytes, so the pages contain letters of more than one byte to
 * keep the two apart.
 */
#include "windows/check_page_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "core/text_buffer.h"
#include "support/modal_script.h"

namespace quillfen::testing {
namespace {

const std::string kFaulty =
    "<HTML>\r\n<HEAD><TITLE>x</TITLE></HEAD>\r\n<BODY>\r\n"
    "<P>caf\xc3\xa9 <FOO>one</FOO>\r\n"
    "\t<BAR>two</BAR>\r\n"
    "</BODY>\r\n</HTML>\r\n";

class CheckWindowTest : public ::testing::Test {
  protected:
    CheckWindowTest() { buffer.SetText(kFaulty); }

    // Looks in column 2, the message, and returns the first match. A missing row is reported here
    // but comes back as null, so callers must stop before using it.
    QTreeWidgetItem* RowSaying(const QString& text) {
        const QList<QTreeWidgetItem*> rows = problems()->findItems(text, Qt::MatchExactly, 2);
        EXPECT_FALSE(rows.isEmpty()) << "no row " << text.toStdString();
        return rows.isEmpty() ? nullptr : rows.front();
    }

    QTreeWidget* problems() { return Find<QTreeWidget>(window, "Problems"); }

    TextBuffer buffer;
    // Built from the buffer, which therefore has to be declared before it. The function supplies
    // the name of the page's encoding.
    HTML_Check window{buffer, [] { return std::string("UTF-8"); }};
};

TEST_F(CheckWindowTest, ListsEachProblemWithItsLineAndColumn) {
    window.CheckNow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Quillfen - Check Page");
    QTreeWidgetItem* foo = RowSaying("Error: <foo> is not recognized!");
    QTreeWidgetItem* bar = RowSaying("Error: <bar> is not recognized!");
    ASSERT_TRUE(foo && bar);
    // "<P>café " is 8 characters, so the tag starts in column 9, though it is the tenth byte of
    // the line.
    EXPECT_EQ(foo->text(0), "4");
    EXPECT_EQ(foo->text(1), "9");  // the two-byte letter is one column
    EXPECT_EQ(bar->text(0), "5");
    // A tab counts as a single column.
    EXPECT_EQ(bar->text(1), "2");
    // The number is taken from the list itself, so the test does not depend on what else the
    // checker reports for this page.
    EXPECT_EQ(Find<QLabel>(window, "Summary")->text(),
              QString("%1 problems found.").arg(problems()->topLevelItemCount()));
    EXPECT_EQ(buffer.Text(), kFaulty) << "checking leaves the page as it is";
}

TEST_F(CheckWindowTest, EnterOrADoubleClickPutsTheCaretOnTheProblem) {
    window.CheckNow();
    QTreeWidget* list = problems();
    QTreeWidgetItem* foo = RowSaying("Error: <foo> is not recognized!");
    QTreeWidgetItem* bar = RowSaying("Error: <bar> is not recognized!");
    ASSERT_TRUE(foo && bar);

    list->setFocus();
    list->setCurrentItem(foo);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(buffer.SelStart(), static_cast<Pos>(kFaulty.find("<FOO>")));
    EXPECT_TRUE(buffer.HasFocus());
    EXPECT_TRUE(window.isVisible()) << "the list stays for the next problem";

    // Item rectangles are given in the viewport's coordinates, so the mouse events go to the
    // viewport and not to the list.
    const QPoint middle = list->visualItemRect(bar).center();
    // An item view accepts a double-click on the item pressed before it, so a plain click comes
    // first, as from a real mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, middle);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(buffer.SelStart(), static_cast<Pos>(kFaulty.find("<BAR>")));
    EXPECT_EQ(buffer.Text(), kFaulty);
}

TEST_F(CheckWindowTest, CleanPageSaysSoAndEveryCheckStartsAfresh) {
    window.CheckNow();
    EXPECT_GT(problems()->topLevelItemCount(), 0);
    // The first check left rows behind; the second must remove them and not add to them.
    buffer.SetText(
        "<!DOCTYPE html>\n<html><head><title>t</title></head><body><p>x</p></body></html>\n");
    window.CheckNow();
    EXPECT_EQ(problems()->topLevelItemCount(), 0);
    EXPECT_EQ(Find<QLabel>(window, "Summary")->text(), "No problems found.");
}

// A page kept in Windows-1252 is checked in its own bytes; the rows still
// lead to the right place in the editor's UTF-8 text.
TEST(CheckWindowEncoding, PageInItsOwnEncodingIsCheckedInThatEncoding) {
    TextBuffer buffer;
    buffer.SetText("<P>caf\xc3\xa9 cr\xc3\xa8me \xe2\x82\xac <FOO>one</FOO>\r\n");
    buffer.SetFormat({Encoding::Windows1252, LineEnd::CrLf});
    HTML_Check window(buffer, [] { return std::string("Windows-1252"); });
    window.CheckNow();
    auto* list = Find<QTreeWidget>(window, "Problems");
    const auto foo = list->findItems("Error: <foo> is not recognized!", Qt::MatchExactly, 2);
    ASSERT_EQ(foo.size(), 1);
    // Sixteen characters stand before the tag, but they take 20 bytes in UTF-8, which would have
    // given column 21.
    EXPECT_EQ(foo[0]->text(1), "17");  // characters, not bytes of either form
    // A message naming UTF-8 would mean that the page was checked in the editor's encoding and not
    // its own.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        EXPECT_FALSE(list->topLevelItem(row)->text(2).contains("UTF-8"))
            << list->topLevelItem(row)->text(2).toStdString();
    }
    list->setFocus();
    list->setCurrentItem(foo[0]);
    QTest::keyClick(list, Qt::Key_Return);
    // The same row that shows column 17 must lead to byte 20 of the buffer.
    EXPECT_EQ(buffer.SelStart(), static_cast<Pos>(buffer.Text().find("<FOO>")));
}

}  // namespace
}  // namespace quillfen::testing
