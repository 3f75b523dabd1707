// The editor finds a column from the nearest column it found before on the
// same line (the line may be megabytes long). Whatever changes the text in
// between, every answer must be the one a walk from the start of the line
// gives.
#include <Qsci/qsciscintilla.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

class LongLineColumn : public ::testing::Test {
  protected:
    LongLineColumn() {
        editor.setUtf8(true);
        // Some 60 KB: columns are kept every few kilobytes.
        std::string line;
        for (int i = 0; line.size() < 60000; ++i) {
            line += Piece(i);
        }
        const std::string text = "<P>first line</P>\r\n" + line + "\r\nlast\tline";
        editor.SendScintilla(Sci::SCI_ADDTEXT, text.size(), text.data());
    }

    // Words, tabs, characters of two, three and four bytes and bytes that are
    // no character.
    static std::string Piece(int i) {
        static const char* const kPieces[] = {
            "garden ", "\t",   "caf\xc3\xa9 ", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
            "\xff",    "\x80", "<B>home</B>",  "x\ty",         "\xe2\x82",
        };
        return kPieces[i % 10];
    }

    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return editor.SendScintilla(message, wParam, lParam);
    }

    long Column(long position) { return Send(Sci::SCI_GETCOLUMN, position); }
    void Insert(long at, const char* text) {
        editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), text);
    }

    // The column of every position of the line holding `position`, walked
    // from its start one character at a time as the editor steps through
    // characters (SCI_POSITIONRELATIVE), tabs to the next stop; a position
    // inside a character has the column after it.
    std::vector<long> WalkedColumns(long line) {
        const long start = Send(Sci::SCI_POSITIONFROMLINE, line);
        const long end = Send(Sci::SCI_GETLINEENDPOSITION, line);
        const long tab = Send(Sci::SCI_GETTABWIDTH);
        std::vector<long> columns(static_cast<std::size_t>(end - start + 1));
        long column = 0;
        long at = start;
        while (at < end) {
            columns[static_cast<std::size_t>(at - start)] = column;
            const long next = Send(Sci::SCI_GETCHARAT, at) == '\t'
                                  ? at + 1
                                  : Send(Sci::SCI_POSITIONRELATIVE, at, 1);
            column = Send(Sci::SCI_GETCHARAT, at) == '\t' ? (column / tab + 1) * tab : column + 1;
            for (long inside = at + 1; inside < next; ++inside) {
                columns[static_cast<std::size_t>(inside - start)] = column;
            }
            at = next;
        }
        columns.back() = column;
        return columns;
    }

    // Every position of the line of `position`, far ones first so that the
    // editor keeps the columns of the whole line, checked against the walk.
    void ExpectColumnsOfLine(long position, const std::string& after) {
        const long line = Send(Sci::SCI_LINEFROMPOSITION, position);
        const long start = Send(Sci::SCI_POSITIONFROMLINE, line);
        const std::vector<long> walked = WalkedColumns(line);
        const long last = start + static_cast<long>(walked.size()) - 1;
        ASSERT_EQ(Column(last), walked.back()) << after << ": the end of line " << line;
        for (long at = last; at >= start; at -= 1 + (at % 53)) {
            ASSERT_EQ(Column(at), walked[static_cast<std::size_t>(at - start)])
                << after << ": byte " << at - start << " of line " << line;
        }
    }

    QsciScintilla editor;
};

TEST_F(LongLineColumn, IsTheWalkedColumnWhereverTheTextChanges) {
    const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, 1);
    ExpectColumnsOfLine(lineStart, "as loaded");

    std::mt19937 random(25);
    const auto below = [&random](long n) {
        return static_cast<long>(random() % static_cast<unsigned long>(n));
    };
    for (int step = 0; step < 40; ++step) {
        const long lineEnd = Send(Sci::SCI_GETLINEENDPOSITION, 1);
        // Asked near the end first, so that the columns of the whole line
        // are kept when the change comes.
        Column(lineEnd - below(100));
        const long at = lineStart + below(lineEnd - lineStart);
        std::string what;
        switch (step % 6) {
            case 0: {
                const std::string piece = Piece(step / 6);
                Insert(at, piece.c_str());
                what = "an insertion at " + std::to_string(at);
                break;
            }
            case 1:
                Send(Sci::SCI_DELETERANGE, at, 1 + below(9));
                what = "a deletion at " + std::to_string(at);
                break;
            case 2:
                Send(Sci::SCI_UNDO);
                what = "an undo";
                break;
            case 3:
                Insert(lineStart, "\t\xc3\xa9");
                what = "an insertion at the start of the line";
                break;
            case 4:
                // Split and joined again: the line ends where it did.
                Insert(at, "\n");
                ExpectColumnsOfLine(at + 1, "the line's second half");
                Send(Sci::SCI_DELETERANGE, at, 1);
                what = "a line end put in at " + std::to_string(at) + " and taken out";
                break;
            default:
                Send(Sci::SCI_SETTABWIDTH, step % 4 == 0 ? 8 : 3);
                what = "a change of the tab width";
                break;
        }
        ExpectColumnsOfLine(lineStart, what);
    }
    // The lines around it keep their own columns.
    ExpectColumnsOfLine(0, "the first line");
    ExpectColumnsOfLine(Send(Sci::SCI_GETLENGTH), "the last line");
    Send(Sci::SCI_SETTABWIDTH, 8);
    EXPECT_EQ(Column(Send(Sci::SCI_GETLENGTH)), 12) << "last, a tab to 8, line";
}

}  // namespace
}  // namespace quillfen
