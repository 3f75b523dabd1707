/*
 * These typed GoogleTest cases run HighlightTags and ResetTagHighlight against an EditorBuffer, so
 * each buffer kind they are instantiated with must show the same colours, selection and change
 * notices. The fixture ties the buffer's key-down hook to the reset and its selection hook to a
 * counter. A test loads text with Given, scans, may press a key through the maker, then compares
 * the colours, the selection and the flag in state. The hooks and the tests share state and
 * selChanges, so the counter has to be zeroed between the step that prepares and the step that is
 * measured.
 */
#pragma once

// How tag highlighting behaves on any editor buffer, as a typed suite.
// Instantiate it with a maker that owns a buffer, hands it out through
// buffer() and presses a key in it through pressKey().

#include <gtest/gtest.h>

#include <string>

#include "core/editor_buffer.h"
#include "core/insert_markup.h"
#include "maintenance/tag_highlight.h"
#include "support/temp_home.h"

namespace quillfen::testing {

template <typename Maker>
class TagHighlightCases : public ::testing::Test {
  protected:
    TagHighlightCases() {
        buffer().OnKeyDown([this] { ResetTagHighlight(buffer(), state); });
        buffer().OnSelChange([this] { ++selChanges; });
    }
    EditorBuffer& buffer() { return maker.buffer(); }

    // The start goes in before the length because placing the caret empties the selection. The
    // counter is cleared last so that these moves don't count. The highlight state is left alone,
    // so a flag set by an earlier scan carries over to the next text.
    void Given(const std::string& text, Pos start = 0, Pos length = 0) {
        buffer().SetText(text);
        ASSERT_TRUE(buffer().SetSelStart(start));
        ASSERT_TRUE(buffer().SetSelLength(length));
        selChanges = 0;
    }
    // One mark per byte: '^' bright blue, '.' black, '?' anything else.
    std::string Colours() {
        std::string marks;
        for (Pos i = 0; i < buffer().Length(); ++i) {
            const Rgb c = buffer().ColorAt(i);
            marks += c == kBrightBlue ? '^' : c == kBlack ? '.' : '?';
        }
        return marks;
    }
    void ExpectSelection(Pos start, Pos length) {
        EXPECT_EQ(buffer().SelStart(), start);
        EXPECT_EQ(buffer().SelLength(), length);
    }

    Maker maker;
    TagHighlightState state;
    // Tests compare this only with zero, so a buffer may report one move in several steps.
    int selChanges = 0;
};

TYPED_TEST_SUITE_P(TagHighlightCases);

TYPED_TEST_P(TagHighlightCases, ColoursEachRunFromLessThanToTheFirstGreaterThan) {
    struct Row {
        const char* text;
        const char* colours;
    };
    // A second '<' inside an open run starts nothing new, and a '<' with no '>' after it stays
    // black: in "x<a>y<b" bytes 1 to 3 turn blue and the last two don't. A run may cross a line
    // end.
    const Row rows[] = {
        {"<P>Hello</P>", "^^^.....^^^^"},
        {"<a<b>", "^^^^^"},
        {"<a>b>", "^^^.."},
        {"x<a>y<b", ".^^^..."},
        {"<a x<b>", "^^^^^^^"},
        {"a>b<c>", "...^^^"},
        {"a>b", "..."},
        {"<", "."},
        {"", ""},
        {"<>", "^^"},
        {"<A\r\nHREF=x>\r\n", "^^^^^^^^^^^.."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        this->Given(row.text);
        HighlightTags(this->buffer(), this->state);
        EXPECT_EQ(this->Colours(), row.colours);
        EXPECT_TRUE(this->state.TagsHighlighted);
    }
}

TYPED_TEST_P(TagHighlightCases, ScanKeepsTheSelectionAndMarksTheDocumentMovedWhenTheScanWould) {
    struct Row {
        const char* text;
        Pos start;
        Pos length;
        bool moves;
    };
    // The runs in the first text are bytes 2 to 4 and 7 to 9. The selection 7+3 equals the second
    // run, yet it still moves because the first run is selected on the way.
    const Row rows[] = {
        {"ab<P>cd<B>ef", 1, 4, true},
        {"ab<P>cd<B>ef", 12, 0, true},
        {"ab<P>cd<B>ef", 7, 3, true},  // exactly the last run
        {"no tags here", 3, 0, false},
        {"no tags here", 3, 2, true},  // the scan empties the selection on its way
        {"", 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.text << " at " << row.start << "+" << row.length);
        this->Given(row.text, row.start, row.length);
        HighlightTags(this->buffer(), this->state);
        this->ExpectSelection(row.start, row.length);
        EXPECT_EQ(this->selChanges > 0, row.moves);
        EXPECT_EQ(this->buffer().Text(), row.text);
    }
}

TYPED_TEST_P(TagHighlightCases, FirstKeyTurnsAllBlackAndKeepsTheSelection) {
    // Bytes 2 to 6 are "a>y<b", so the selection begins and ends inside a tag.
    this->Given("x<a>y<b>z", 2, 5);
    HighlightTags(this->buffer(), this->state);
    // The scan has moved the selection too; from here only the key's moves count.
    this->selChanges = 0;

    this->maker.pressKey();
    EXPECT_EQ(this->Colours(), ".........");
    this->ExpectSelection(2, 5);
    EXPECT_GT(this->selChanges, 0) << "the reset selects the whole text and back";
    EXPECT_FALSE(this->state.TagsHighlighted);

    // Later keys leave colours alone until the next scan.
    this->buffer().ColorRange(0, 3, kBrightBlue);
    this->selChanges = 0;
    this->maker.pressKey();
    EXPECT_EQ(this->Colours(), "^^^......");
    // The flag is already down, so the second key must not select anything.
    EXPECT_EQ(this->selChanges, 0);
}

TYPED_TEST_P(TagHighlightCases, ResetMovesTheSelectionUnlessTheDocumentIsEmpty) {
    // Placing the caret at 0 empties even a selection of the whole text on the
    // way, so only an empty document sees no move.
    this->Given("<a>b", 0, 4);
    HighlightTags(this->buffer(), this->state);
    this->selChanges = 0;
    this->maker.pressKey();
    EXPECT_EQ(this->Colours(), "....");
    this->ExpectSelection(0, 4);
    EXPECT_GT(this->selChanges, 0);

    // Given clears the counter, so the zero below covers both the scan and the reset.
    this->Given("");
    HighlightTags(this->buffer(), this->state);
    this->maker.pressKey();
    EXPECT_FALSE(this->state.TagsHighlighted);
    EXPECT_EQ(this->selChanges, 0);
}

TYPED_TEST_P(TagHighlightCases, ScanWithoutTagsStillArmsTheReset) {
    this->Given("plain text", 4, 0);
    HighlightTags(this->buffer(), this->state);
    EXPECT_TRUE(this->state.TagsHighlighted);
    EXPECT_EQ(this->selChanges, 0);
    // The reset selects the whole text even though no run was coloured.
    this->maker.pressKey();
    EXPECT_FALSE(this->state.TagsHighlighted);
    this->ExpectSelection(4, 0);
    EXPECT_GT(this->selChanges, 0);
}

TYPED_TEST_P(TagHighlightCases, SecondScanColoursTheSameRunsAndKeepsOtherColours) {
    this->Given("ab<P>cd", 1);
    HighlightTags(this->buffer(), this->state);
    // Byte 0 lies outside the run at 2 to 4. It stays blue because a scan colours runs without
    // blackening the rest first.
    this->buffer().ColorRange(0, 1, kBrightBlue);
    HighlightTags(this->buffer(), this->state);
    EXPECT_EQ(this->Colours(), "^.^^^..");
    EXPECT_TRUE(this->state.TagsHighlighted);
    this->ExpectSelection(1, 0);
}

TYPED_TEST_P(TagHighlightCases, InsertAfterScanDoesNotReset) {
    this->Given("<P>text", 7);
    HighlightTags(this->buffer(), this->state);
    // The text goes in at the caret, after byte 7, without a key press, so the key-down hook
    // doesn't run.
    InsertMarkup(this->buffer(), "<HR>");
    EXPECT_TRUE(this->state.TagsHighlighted);
    EXPECT_EQ(this->Colours().substr(0, 3), "^^^");
    EXPECT_EQ(this->buffer().Text(), "<P>text<HR>");
}

TYPED_TEST_P(TagHighlightCases, SavedFileHoldsOnlyTheText) {
    // The lone byte 0xe9 is not valid UTF-8, so re-encoding on the way to the file would show.
    const std::string page = "<HTML>\r\n<BODY>\xe9<B>bold</B></BODY>\r\n</HTML>";
    this->Given(page, 3);
    HighlightTags(this->buffer(), this->state);
    const std::string path = MakeTempDir() + "/page.html";
    ASSERT_TRUE(this->buffer().SaveFile(path));
    EXPECT_EQ(ReadAll(path), page);
}

REGISTER_TYPED_TEST_SUITE_P(TagHighlightCases, ColoursEachRunFromLessThanToTheFirstGreaterThan,
                            ScanKeepsTheSelectionAndMarksTheDocumentMovedWhenTheScanWould,
                            FirstKeyTurnsAllBlackAndKeepsTheSelection,
                            ResetMovesTheSelectionUnlessTheDocumentIsEmpty,
                            ScanWithoutTagsStillArmsTheReset,
                            SecondScanColoursTheSameRunsAndKeepsOtherColours,
                            InsertAfterScanDoesNotReset, SavedFileHoldsOnlyTheText);

}  // namespace quillfen::testing
