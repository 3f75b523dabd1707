#pragma once

// The behaviour every EditorBuffer must show, as a typed suite. Instantiate it
// with a "maker" type that owns a buffer and hands it out through buffer().

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/editor_buffer.h"
#include "core/insert_markup.h"
#include "support/temp_home.h"

namespace quillfen::testing {

// Maker must be default-constructible, and its buffer() must hand out the same buffer on each
// call, because the callback, Given() and the tests reach it separately.
template <typename Maker>
class EditorBufferContract : public ::testing::Test {
  protected:
    EditorBufferContract() {
        // Runs after the members are initialised, so selChanges is already 0 when the first
        // notification can arrive.
        buffer().OnSelChange([this] { ++selChanges; });
    }
    EditorBuffer& buffer() { return maker.buffer(); }
    // Sets text and caret without counting the notifications this raises.
    void Given(const std::string& text, Pos start, Pos length = 0) {
        // The order matters: assigning text sends the caret to 0 and setting the caret drops the
        // selection, so the length has to come last.
        buffer().SetText(text);
        ASSERT_TRUE(buffer().SetSelStart(start));
        ASSERT_TRUE(buffer().SetSelLength(length));
        selChanges = 0;
    }

    Maker maker;
    int selChanges = 0;
};

// The fixture is a base class that depends on the type parameter, so the tests below reach its
// members through this->.
TYPED_TEST_SUITE_P(EditorBufferContract);

TYPED_TEST_P(EditorBufferContract, StartsEmptyAndQuiet) {
    EXPECT_EQ(this->buffer().Text(), "");
    EXPECT_EQ(this->buffer().Length(), 0);
    EXPECT_EQ(this->buffer().SelStart(), 0);
    EXPECT_EQ(this->buffer().SelLength(), 0);
    EXPECT_EQ(this->selChanges, 0);
}

TYPED_TEST_P(EditorBufferContract, AssigningTextMovesCaretToStart) {
    this->Given("0123456789", 7);
    this->buffer().SetText("abc");
    EXPECT_EQ(this->selChanges, 1) << "caret moved from 7 to 0";
    EXPECT_EQ(this->buffer().SelStart(), 0);
    this->buffer().SetText("xyz");
    EXPECT_EQ(this->selChanges, 1) << "caret already at 0: no notification";
    EXPECT_EQ(this->buffer().Text(), "xyz");
}

TYPED_TEST_P(EditorBufferContract, CaretIsClampedAndNegativeRefused) {
    this->Given("abc", 1, 2);
    // The caret may stand behind the last byte but no further: 5 becomes 3. The move also drops
    // the two selected bytes, and both changes together raise one notification.
    EXPECT_TRUE(this->buffer().SetSelStart(5));
    EXPECT_EQ(this->buffer().SelStart(), 3);
    EXPECT_EQ(this->buffer().SelLength(), 0);
    EXPECT_EQ(this->selChanges, 1);

    this->Given("abcd", 0);
    // A length is cut to the bytes after the caret, here 4 - 0 = 4, and that still counts as
    // success.
    EXPECT_TRUE(this->buffer().SetSelLength(10));
    EXPECT_EQ(this->buffer().SelLength(), 4);

    this->Given("abcd", 2, 1);
    EXPECT_FALSE(this->buffer().SetSelStart(-1));
    EXPECT_FALSE(this->buffer().SetSelLength(-1));
    EXPECT_EQ(this->buffer().SelStart(), 2);
    EXPECT_EQ(this->buffer().SelLength(), 1);
    EXPECT_EQ(this->buffer().Text(), "abcd");
    EXPECT_EQ(this->selChanges, 0);
}

TYPED_TEST_P(EditorBufferContract, ReadsNeverNotify) {
    this->Given("hello", 1, 3);
    EXPECT_EQ(this->buffer().SelText(), "ell");
    EXPECT_EQ(this->buffer().Text(), "hello");
    EXPECT_EQ(this->buffer().SelStart(), 1);
    EXPECT_EQ(this->buffer().SelLength(), 3);
    this->buffer().SetFocus();
    EXPECT_EQ(this->selChanges, 0);
}

TYPED_TEST_P(EditorBufferContract, InsertMarkupWorkedExamples) {
    this->Given("ab", 1);
    // Six bytes go in at 1, so the caret lands behind them at 1 + 6 = 7. Text and caret both
    // change, yet listeners hear of it once.
    InsertMarkup(this->buffer(), "<HR>\r\n");
    EXPECT_EQ(this->buffer().Text(), "a<HR>\r\nb");
    EXPECT_EQ(this->buffer().SelStart(), 7);
    EXPECT_EQ(this->buffer().SelLength(), 0);
    EXPECT_EQ(this->selChanges, 1);

    this->Given("ab", 0, 2);
    InsertMarkup(this->buffer(), "<BR>");
    EXPECT_EQ(this->buffer().Text(), "<BR>");
    EXPECT_EQ(this->buffer().SelStart(), 4);
}

TYPED_TEST_P(EditorBufferContract, SuccessiveInsertsKeepTheirOrder) {
    this->Given("left|right", 5);
    // Each piece has to leave the caret behind itself, or the next would land in front of it. The
    // caret runs 5, 9, 13, 18.
    for (const char* piece : {"<TR>", "<TD>", "</TR>"}) {
        InsertMarkup(this->buffer(), piece);
    }
    EXPECT_EQ(this->buffer().Text(), "left|<TR><TD></TR>right");
    EXPECT_EQ(this->buffer().SelStart(), 18);
}

TYPED_TEST_P(EditorBufferContract, EmptyInsert) {
    this->Given("abc", 1);
    InsertMarkup(this->buffer(), "");
    EXPECT_EQ(this->buffer().Text(), "abc");
    EXPECT_EQ(this->selChanges, 0) << "nothing moved";

    this->Given("abcd", 1, 2);
    // Nothing goes in, but the selected "bc" is still deleted. The caret stays at 1, so the
    // notification comes from the selection vanishing.
    InsertMarkup(this->buffer(), "");
    EXPECT_EQ(this->buffer().Text(), "ad");
    EXPECT_EQ(this->buffer().SelStart(), 1);
    EXPECT_EQ(this->selChanges, 1);
}

TYPED_TEST_P(EditorBufferContract, InsertHoldsAnyBytes) {
    // The length 8 takes the seven written bytes and the literal's own terminating NUL; without a
    // length the string would end at the first NUL and be empty. The caret then moves from 1 to 1
    // + 8 = 9.
    const std::string bytes("\0\xff\xfe\r\n\r\x80", 8);
    this->Given("[]", 1);
    InsertMarkup(this->buffer(), bytes);
    EXPECT_EQ(this->buffer().Text(), "[" + bytes + "]");
    EXPECT_EQ(this->buffer().SelStart(), 9);
}

TYPED_TEST_P(EditorBufferContract, SelColorColoursExactlyTheSelection) {
    this->Given("0123456789", 2, 6);
    // Start 2 and length 6 colour bytes 2 to 7; byte 8 stays black.
    this->buffer().SetSelColor(kBrightBlue);
    for (Pos i = 0; i < 10; ++i) {
        EXPECT_EQ(this->buffer().ColorAt(i), (i >= 2 && i < 8) ? kBrightBlue : kBlack) << i;
    }
    EXPECT_EQ(this->buffer().SelStart(), 2);
    EXPECT_EQ(this->buffer().SelLength(), 6);
    EXPECT_EQ(this->selChanges, 0);

    this->buffer().SetSelColor(kBlack);
    EXPECT_EQ(this->buffer().ColorAt(4), kBlack);
}

TYPED_TEST_P(EditorBufferContract, FilesRoundTripByteForByte) {
    const std::string dir = MakeTempDir();
    // Mixes bytes that are not UTF-8, a NUL, three kinds of line end and a byte-order mark away
    // from the start, so a loader or saver that normalised one of them would fail the comparison.
    static constexpr char kBytes[] = "<P>caf\xe9 \xc3(\0NUL\r\nCRLF\nLF\rCR\r\n\xef\xbb\xbf";
    const std::string bytes(kBytes, sizeof kBytes - 1);
    WriteAll(dir + "/in.html", bytes);

    // Starting at 4 makes the reset to 0 a real move, which is the one notification expected after
    // the load.
    this->Given("old text", 4);
    ASSERT_TRUE(this->buffer().LoadFile(dir + "/in.html"));
    // Not UTF-8, so decoded: the letter shows as itself, and the bytes that
    // are no character of the page's encoding are carried as they are.
    EXPECT_NE(this->buffer().Text().find("caf\xc3\xa9 "), std::string::npos);
    EXPECT_EQ(this->buffer().PageBytes(), bytes);
    EXPECT_EQ(this->buffer().SelStart(), 0);
    EXPECT_EQ(this->selChanges, 1);

    ASSERT_TRUE(this->buffer().SaveFile(dir + "/out.html"));
    EXPECT_EQ(ReadAll(dir + "/out.html"), bytes);
}

TYPED_TEST_P(EditorBufferContract, FailedLoadAndSaveChangeNothing) {
    const std::string dir = MakeTempDir();
    this->Given("keep me", 3);
    const IoResult load = this->buffer().LoadFile(dir + "/missing.html");
    EXPECT_FALSE(load);
    // A failure has to carry a reason. Text and caret are compared too, since a load that cleared
    // the buffer before opening the file would lose the user's text.
    EXPECT_FALSE(load.reason.empty());
    EXPECT_EQ(this->buffer().Text(), "keep me");
    EXPECT_EQ(this->buffer().SelStart(), 3);

    const IoResult save = this->buffer().SaveFile(dir + "/no/such/folder/x.html");
    EXPECT_FALSE(save);
    EXPECT_FALSE(save.reason.empty());
    EXPECT_EQ(this->selChanges, 0);
}

// A snapshot keeps the text as it was when it was taken, whatever happens to
// the text afterwards, undo and a new page included.
TYPED_TEST_P(EditorBufferContract, ASnapshotKeepsTheTextAsItWas) {
    this->Given("<P>one</P>\r\n<P>two</P>", 3);
    const auto snapshot = this->buffer().Snapshot();
    InsertMarkup(this->buffer(), "typed");
    this->buffer().SpliceText(0, 2, "<DIV");
    const auto later = this->buffer().Snapshot();
    this->buffer().Undo();
    this->buffer().SetText(std::string(100000, 'x'));
    EXPECT_EQ(CollectBytes(*snapshot), "<P>one</P>\r\n<P>two</P>");
    EXPECT_EQ(CollectBytes(*later), "<DIV>typedone</P>\r\n<P>two</P>");
    this->buffer().SetText("");
    EXPECT_EQ(CollectBytes(*this->buffer().Snapshot()), "");
}

TYPED_TEST_P(EditorBufferContract, ColorRangeLeavesTheSelectionAlone) {
    this->Given("<a>text<b>", 4, 2);
    // Runs past the end on purpose: 7 + 100 is cut to the 10 bytes there are, so 7 to 9 turn blue.
    this->buffer().ColorRange(7, 100, kBrightBlue);
    this->buffer().ColorRange(0, 3, kBrightBlue);
    const std::string expected = "1110000111";
    for (Pos i = 0; i < 10; ++i) {
        EXPECT_EQ(this->buffer().ColorAt(i), expected[i] == '1' ? kBrightBlue : kBlack) << i;
    }
    EXPECT_EQ(this->buffer().SelStart(), 4);
    EXPECT_EQ(this->buffer().SelLength(), 2);
    EXPECT_EQ(this->selChanges, 0);
}

// Replacing a range of bytes: the text as assigned (all black, SelChange as
// the assignment raises it), but the caret and the selection stay in place,
// moved by the change in length when they lie after the replaced bytes.
TYPED_TEST_P(EditorBufferContract, SplicingKeepsTheSelectionInPlace) {
    // The first three fields that are not expected results, start, length and text, describe the
    // splice; the selection before and after it follows. A selection end inside the replaced bytes
    // keeps its offset up to the new length. Cutting bytes 3 to 6 while 2 to 7 are selected leaves
    // the start at 2 and moves the end from 8 to 4, so the length becomes 2.
    struct Case {
        Pos start;
        Pos length;
        std::string text;
        std::string expected;
        Pos selStart;
        Pos selLength;
        Pos newSelStart;
        Pos newSelLength;
    };
    // "<T>Old</T>xyz": the content Old is bytes 3 to 5.
    const Case cases[] = {
        {3, 3, "Home", "<T>Home</T>xyz", 1, 1, 1, 1},    // before
        {3, 3, "Home", "<T>Home</T>xyz", 3, 0, 3, 0},    // at the start
        {3, 3, "Home", "<T>Home</T>xyz", 6, 0, 7, 0},    // right after
        {3, 3, "Home", "<T>Home</T>xyz", 11, 2, 12, 2},  // after
        {3, 3, "Home", "<T>Home</T>xyz", 1, 10, 1, 11},  // around
        {3, 3, "Home", "<T>Home</T>xyz", 4, 1, 4, 1},    // inside
        {3, 3, "", "<T></T>xyz", 4, 1, 3, 0},            // inside, gone
        {3, 3, "", "<T></T>xyz", 11, 0, 8, 0},           // after, shorter
        {3, 4, "", "<T>/T>xyz", 2, 6, 2, 2},             // from before into
        {0, 13, "all", "all", 11, 2, 3, 0},              // the whole text
        {13, 0, std::string("\r\n\0", 3), std::string("<T>Old</T>xyz\r\n\0", 16), 11, 2, 11, 2},
    };
    for (const Case& c : cases) {
        this->Given("<T>Old</T>xyz", c.selStart, c.selLength);
        // Blue beforehand, so that the black check below proves the splice resets the colours.
        this->buffer().ColorRange(0, 13, kBrightBlue);
        this->buffer().SpliceText(c.start, c.length, c.text);
        const std::string where = c.expected + " from " + std::to_string(c.selStart);
        EXPECT_EQ(this->buffer().Text(), c.expected) << where;
        EXPECT_EQ(this->buffer().TextView(), c.expected) << where;
        EXPECT_EQ(this->buffer().SelStart(), c.newSelStart) << where;
        EXPECT_EQ(this->buffer().SelLength(), c.newSelLength) << where;
        EXPECT_EQ(this->selChanges, 1) << where;
        for (Pos i = 0; i < this->buffer().Length(); ++i) {
            EXPECT_EQ(this->buffer().ColorAt(i), kBlack) << where << " at " << i;
        }
    }
    this->Given("abc", 0);
    this->buffer().SpliceText(1, 1, "B");
    EXPECT_EQ(this->buffer().Text(), "aBc");
    EXPECT_EQ(this->buffer().SelStart(), 0);
    EXPECT_EQ(this->selChanges, 0) << "caret at 0 with nothing selected, as for SetText";
}

// A splice given only its changed pieces and their bytes gives what the
// plain splice of the whole new stretch gives, where the editor can keep the
// lines between them and where it cannot (a piece holds a line end, or a CR
// and an LF meet or part across an empty one, or across adjacent emptied
// ones), and its one undo step restores the bytes exactly.
TYPED_TEST_P(EditorBufferContract, SplicingPiecesGivesWhatSplicingGives) {
    struct Case {
        std::string page;
        Pos start;
        Pos length;
        std::string text;
        std::vector<SplicePiece> pieces;
        Pos selStart;
        Pos selLength;
    };
    const std::string crlf = "a\r\nb x\r\nc";
    const std::string bytes("\xC3\xA9t\xC3\xA9\r\n\xFFx\r\nx\0", 13);
    const Case cases[] = {
        // "ab <B>cd</B> ef <B>gh</B>": the two tags renamed, longer.
        {"ab <B>cd</B> ef <B>gh</B>",
         3,
         22,
         "<EM>cd</B> ef <EM>gh</B>",
         {{0, 3, 4}, {13, 3, 4}},
         24,
         0},
        {"ab <B>cd</B> ef <B>gh</B>",
         3,
         22,
         "<EM>cd</B> ef <EM>gh</B>",
         {{0, 3, 4}, {13, 3, 4}},
         5,
         10},
        // Shorter, down to nothing, and put where there was nothing.
        {"one two two one", 4, 7, "2 ", {{0, 3, 1}, {4, 3, 0}}, 15, 0},
        {"one two", 3, 1, "- +-", {{0, 0, 1}, {1, 0, 2}}, 1, 3},
        // Bytes of any kind around the pieces, the lines between them kept.
        {bytes,
         0,
         13,
         std::string("\xC3\xA9T\xC3\xA9\r\n\xFFyy\r\nyy\0", 15),
         {{2, 1, 1}, {8, 1, 2}, {11, 1, 2}},
         3,
         4},
        // A piece that makes or holds a line end.
        {crlf, 3, 3, "b\nx", {{1, 1, 1}}, 7, 0},
        {crlf, 0, 5, "a-b ", {{1, 2, 1}}, 0, 2},
        // An emptied piece between a CR and an LF joins them; a piece put
        // between a CR and its LF parts them.
        {"a\rxy\nb", 1, 4, "\r\n", {{1, 2, 0}}, 6, 0},
        {"a\r\nb", 1, 2, "\rz\n", {{1, 0, 1}}, 4, 0},
        {"a\rxy\nb", 2, 3, "\n", {{0, 1, 0}, {1, 1, 0}}, 6, 0},
        // Adjacent pieces, at both ends of the stretch, one of them emptied;
        // multi-byte characters in and around them.
        {"a\rxy\nb", 2, 2, "z", {{0, 1, 0}, {1, 1, 1}}, 2, 0},
        {"\xC3\xA9xy\xC3\xA9",
         0,
         6,
         "\xE2\x82\xAC\xC3\xA9xy",
         {{0, 2, 3}, {2, 0, 2}, {4, 2, 0}},
         6,
         0},
        // Nothing differs.
        {"same same", 0, 9, "same same", {{0, 4, 4}}, 9, 0},
    };
    for (const Case& c : cases) {
        const std::string expected = c.page.substr(0, std::size_t(c.start)) + c.text +
                                     c.page.substr(std::size_t(c.start + c.length));
        const std::string where = c.text + " from " + std::to_string(c.selStart);
        // The plain splice's place for the selection.
        this->Given(c.page, c.selStart, c.selLength);
        this->buffer().SpliceText(c.start, c.length, c.text);
        const Pos selStart = this->buffer().SelStart();
        const Pos selLength = this->buffer().SelLength();

        this->Given(c.page, c.selStart, c.selLength);
        this->buffer().ClearUndoHistory();
        this->buffer().ColorRange(0, Pos(c.page.size()), kBrightBlue);
        std::string bytes;
        Pos shift = 0;
        for (const SplicePiece& piece : c.pieces) {
            bytes += c.text.substr(std::size_t(piece.start + shift), std::size_t(piece.newLength));
            shift += piece.newLength - piece.length;
        }
        this->buffer().SplicePieces(c.start, c.length, c.pieces, bytes);
        EXPECT_EQ(this->buffer().Text(), expected) << where;
        EXPECT_EQ(this->buffer().SelStart(), selStart) << where;
        EXPECT_EQ(this->buffer().SelLength(), selLength) << where;
        EXPECT_EQ(this->selChanges, 1) << where;
        for (Pos i = 0; i < this->buffer().Length(); ++i) {
            EXPECT_EQ(this->buffer().ColorAt(i), kBlack) << where << " at " << i;
        }
        this->buffer().Undo();
        EXPECT_EQ(this->buffer().Text(), c.page) << where;
        EXPECT_FALSE(this->buffer().CanUndo()) << where;
        this->buffer().Redo();
        EXPECT_EQ(this->buffer().Text(), expected) << where;
    }
}

// Splicing and assigning a view of the buffer's own text.
TYPED_TEST_P(EditorBufferContract, OwnTextCanBeWrittenBack) {
    this->Given("<T>Old</T>x", 0);
    // The argument points into the text being changed, so those bytes must be read before they are
    // overwritten. Bytes 3 to 5, "Old", take the place of "<T>".
    this->buffer().SpliceText(0, 3, this->buffer().TextView().substr(3, 3));
    EXPECT_EQ(this->buffer().Text(), "OldOld</T>x");
    this->buffer().SetText(this->buffer().TextView().substr(3));
    EXPECT_EQ(this->buffer().Text(), "Old</T>x");
}

TYPED_TEST_P(EditorBufferContract, ColouringAfterAWholeTextResetStartsFromBlack) {
    this->Given("<a>text<b>", 0);
    this->buffer().ColorRange(0, 10, kBrightBlue);
    // Painting the whole text black must forget the earlier blue, or bytes 0 to 6 could show it
    // again after the next partial call.
    this->buffer().ColorRange(0, 10, kBlack);
    this->buffer().ColorRange(7, 3, kBrightBlue);
    for (Pos i = 0; i < 10; ++i) {
        EXPECT_EQ(this->buffer().ColorAt(i), i >= 7 ? kBrightBlue : kBlack) << i;
    }
}

TYPED_TEST_P(EditorBufferContract, UndoTakesBackOneStepAndRedoDoesItAgain) {
    EditorBuffer& buffer = this->buffer();
    EXPECT_FALSE(buffer.CanUndo());
    EXPECT_FALSE(buffer.CanRedo());
    buffer.SetText("<P>one</P>");
    ASSERT_TRUE(buffer.SetSelStart(3));
    buffer.SetSelText("x");
    buffer.SpliceText(0, 3, "<H1>");
    EXPECT_EQ(buffer.Text(), "<H1>xone</P>");

    const std::vector<std::string> undone = {"<P>xone</P>", "<P>one</P>", ""};
    for (const std::string& text : undone) {
        ASSERT_TRUE(buffer.CanUndo()) << text;
        buffer.Undo();
        EXPECT_EQ(buffer.Text(), text);
    }
    EXPECT_FALSE(buffer.CanUndo());
    buffer.Undo();
    EXPECT_EQ(buffer.Text(), "") << "nothing left to take back";

    ASSERT_TRUE(buffer.CanRedo());
    buffer.Redo();
    buffer.Redo();
    EXPECT_EQ(buffer.Text(), "<P>xone</P>");
    // A new change forgets what was taken back.
    ASSERT_TRUE(buffer.SetSelStart(0));
    buffer.SetSelText("y");
    EXPECT_FALSE(buffer.CanRedo());
    buffer.Undo();
    EXPECT_EQ(buffer.Text(), "<P>xone</P>");
}

TYPED_TEST_P(EditorBufferContract, AnEditGroupIsOneStep) {
    EditorBuffer& buffer = this->buffer();
    this->Given("<P></P>", 3);
    buffer.ClearUndoHistory();
    {
        const EditorPage::EditGroup group(buffer);
        buffer.SetSelText("a");
        {
            const EditorPage::EditGroup inner(buffer);
            buffer.SetSelText("b");
        }
        buffer.SpliceText(0, 0, "<BODY>");
    }
    buffer.SetSelText("c");
    EXPECT_EQ(buffer.Text(), "<BODY><P>abc</P>");
    buffer.Undo();
    EXPECT_EQ(buffer.Text(), "<BODY><P>ab</P>");
    buffer.Undo();
    EXPECT_EQ(buffer.Text(), "<P></P>") << "the group went back as one step";
    EXPECT_FALSE(buffer.CanUndo());
    buffer.Redo();
    EXPECT_EQ(buffer.Text(), "<BODY><P>ab</P>");
}

// Undo never reaches back into another page, nor into the same bytes
// read in another encoding.
TYPED_TEST_P(EditorBufferContract, LoadsClearsAndEncodingsStartANewHistory) {
    EditorBuffer& buffer = this->buffer();
    const std::string path = MakeTempDir() + "/page.html";
    WriteAll(path, "<P>disk</P>");
    const std::vector<std::pair<const char*, std::function<void()>>> starts = {
        {"a load", [&] { ASSERT_TRUE(buffer.LoadFile(path)); }},
        {"a cleared history", [&] { buffer.ClearUndoHistory(); }},
        {"another encoding",
         [&] {
             buffer.SetFormat({Encoding::Iso8859_1, LineEnd::CrLf});
         }},
    };
    for (const auto& [name, start] : starts) {
        buffer.SetFormat(kNewPageFormat);
        buffer.SetText("<P>before</P>");
        buffer.SetSelText("x");
        start();
        EXPECT_FALSE(buffer.CanUndo()) << name;
        EXPECT_FALSE(buffer.CanRedo()) << name;
    }
}

REGISTER_TYPED_TEST_SUITE_P(EditorBufferContract, StartsEmptyAndQuiet,
                            SplicingKeepsTheSelectionInPlace, SplicingPiecesGivesWhatSplicingGives,
                            OwnTextCanBeWrittenBack, ColouringAfterAWholeTextResetStartsFromBlack,
                            ColorRangeLeavesTheSelectionAlone, AssigningTextMovesCaretToStart,
                            CaretIsClampedAndNegativeRefused, ReadsNeverNotify,
                            InsertMarkupWorkedExamples, SuccessiveInsertsKeepTheirOrder,
                            EmptyInsert, InsertHoldsAnyBytes, SelColorColoursExactlyTheSelection,
                            FilesRoundTripByteForByte, FailedLoadAndSaveChangeNothing,
                            ASnapshotKeepsTheTextAsItWas, UndoTakesBackOneStepAndRedoDoesItAgain,
                            AnEditGroupIsOneStep, LoadsClearsAndEncodingsStartANewHistory);

}  // namespace quillfen::testing
