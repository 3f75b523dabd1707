#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <string>

#include "core/tag_content.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

using Sci = QsciScintillaBase;

constexpr std::string_view kPage =
    "<BODY>\r\n<P>text</P>\r\n<ADDRESS>Pat / Revised today</ADDRESS>\r\n</BODY>";

class TagContentInPlace : public ::testing::Test {
  protected:
    // The page with the editor's room for typing at `gap`, as typing
    // there leaves it.
    void PageWithGapAt(Pos gap) {
        buffer.SetText(kPage);
        editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(gap), "q");
        editor.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(gap), 1L);
        ASSERT_EQ(Gap(), gap);
    }
    long Gap() const { return editor.SendScintilla(Sci::SCI_GETGAPPOSITION); }

    QsciScintilla editor;
    ScintillaBuffer buffer{editor};
};

// The tags are found wherever the editor's room for typing cuts the page,
// also through the middle of a tag.
TEST_F(TagContentInPlace, FindsTheTagsWhereverTheGapCutsThem) {
    const Pos open = Pos(std::string_view(kPage).find("<ADDRESS>"));
    const Pos close = Pos(std::string_view(kPage).find("</ADDRESS>"));
    std::string expected(kPage);
    expected.replace(std::size_t(open + 9), std::size_t(close - open - 9), "Lee");
    for (const Pos gap : {Pos(0), Pos(3), open, open + 1, open + 5, open + 8, open + 9, close - 1,
                          close, close + 1, close + 9, close + 10, Pos(kPage.size())}) {
        PageWithGapAt(gap);
        SetTagContent(buffer, "ADDRESS", "Lee");
        EXPECT_EQ(buffer.Text(), expected) << gap;
        PageWithGapAt(gap);
        SetTagContent(buffer, "address", "Pat / Revised today");
        EXPECT_EQ(buffer.Text(), kPage) << gap;
    }
    // A missing element goes before "</BODY>", found across the cut too.
    const std::string bare = "<BODY>\r\nx\r\n</BODY>";
    for (const Pos gap : {Pos(8), Pos(11), Pos(13), Pos(17)}) {
        buffer.SetText(bare);
        editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(gap), "q");
        editor.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(gap), 1L);
        SetTagContent(buffer, "ADDRESS", "Pat");
        EXPECT_EQ(buffer.Text(), "<BODY>\r\nx\r\n<ADDRESS>Pat</ADDRESS>\r\n</BODY>") << gap;
    }
}

// Rewriting the content the element already holds, as the address line
// before every save of the day does, moves no byte of the page: the room for
// typing stays at the caret, so neither the rewrite nor the next key there
// moves the text between them. The text still counts as assigned.
TEST_F(TagContentInPlace, TheSameContentMovesNothingAndStillCountsAsWritten) {
    const Pos middle = 12;
    PageWithGapAt(middle);
    ASSERT_TRUE(buffer.SetSelStart(middle));
    buffer.ColorRange(0, 6, kBrightBlue);
    int selChanges = 0;
    buffer.OnSelChange([&selChanges] { ++selChanges; });

    SetTagContent(buffer, "ADDRESS", "Pat / Revised today");

    EXPECT_EQ(Gap(), middle);
    EXPECT_EQ(buffer.Text(), kPage);
    EXPECT_EQ(buffer.SelStart(), middle);
    EXPECT_EQ(buffer.ColorAt(1), kBlack);
    EXPECT_EQ(selChanges, 1);
}

}  // namespace
}  // namespace quillfen::testing
