#include "ui/gap_follower.h"

#include <Qsci/qsciscintilla.h>

#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/numbered_page.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

using Sci = QsciScintillaBase;

// Each line's start and each byte's style, as the editor tells them.
struct Shown {
    std::vector<long> lineStarts;
    std::string styles;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown ShownBy(QsciScintillaBase& editor) {
    Shown shown;
    const long lines = editor.SendScintilla(Sci::SCI_GETLINECOUNT);
    for (long line = 0; line <= lines; ++line) {
        shown.lineStarts.push_back(
            editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
    }
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    for (long at = 0; at < length; ++at) {
        shown.styles.push_back(static_cast<char>(
            editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at))));
    }
    return shown;
}

// SCI_SETGAPPOSITION moves the gap and nothing else: the text, its styles,
// its lines and the history stay, a position outside is ignored, and text
// typed where the gap went afterwards lands there with the lines after it
// moved along, as the line starts left by earlier typing are brought up to
// date on the way.
TEST(GapPosition, MovesTheGapChangingNothing) {
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    std::string text = NumberedPage(300'000);
    buffer.SetText(text);
    ASSERT_TRUE(buffer.SetSelStart(40));
    buffer.TypeAtCaret("ab");
    text.insert(40, "ab");
    editor.SendScintilla(Sci::SCI_SETSAVEPOINT);
    const auto length = static_cast<long>(text.size());
    const struct {
        long position;
        long gap;
    } cases[] = {
        {length, length},         {length / 2, length / 2}, {7, 7}, {length + 1, 7}, {-1, 7},
        {length - 3, length - 3}, {length / 3, length / 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const Shown before = ShownBy(editor);
        editor.SendScintilla(Sci::SCI_SETGAPPOSITION, static_cast<unsigned long>(c.position));
        EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETGAPPOSITION), c.gap);
        EXPECT_TRUE(ShownBy(editor) == before);
        EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETMODIFY), 0);
        const TextPieces pieces = buffer.TextInPlace();
        EXPECT_EQ(std::string(pieces.first) + std::string(pieces.second), text);
    }
    ASSERT_TRUE(buffer.SetSelStart(length / 3));
    buffer.TypeAtCaret("c\r\nd");
    text.insert(static_cast<std::size_t>(length / 3), "c\r\nd");
    EXPECT_EQ(buffer.Text(), text);
    const Shown after = ShownBy(editor);
    std::vector<long> starts{0};
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        starts.push_back(static_cast<long>(at + 1));
    }
    starts.push_back(static_cast<long>(text.size()));
    EXPECT_EQ(after.lineStarts, starts);
    buffer.Undo();
    buffer.Undo();
    EXPECT_EQ(buffer.Text(), NumberedPage(300'000));
}

// An editor holding a page of several stretches with a character typed
// near its top, the gap left there, the page saved, and every notice of
// the control and the buffer counted from then on.
class GapFollowerTest : public ::testing::Test {
  protected:
    GapFollowerTest() {
        buffer.SetText(page);
        EXPECT_TRUE(buffer.SetSelStart(kTyped));
        buffer.TypeAtCaret("x");
        expected = page;
        expected.insert(kTyped, "x");
        editor.SendScintilla(Sci::SCI_SETSAVEPOINT);
        editor.SendScintilla(Sci::SCI_SETMODEVENTMASK, Sci::SC_MODEVENTMASKALL);
        QObject::connect(&editor, &QsciScintillaBase::SCN_MODIFIED, [this] { ++modified; });
        QObject::connect(&buffer, &ScintillaBuffer::textChanging, [this] { ++modified; });
        buffer.OnSelChange([this] { ++selChanges; });
    }

    Pos Gap() const { return editor.SendScintilla(Sci::SCI_GETGAPPOSITION); }
    bool GapAt(Pos at) {
        return QTest::qWaitFor([&] { return Gap() == at; }, 5000);
    }
    // The text read where it stands, moving nothing.
    std::string TextInPlace() const {
        const TextPieces pieces = buffer.TextInPlace();
        return std::string(pieces.first) + std::string(pieces.second);
    }

    static constexpr Pos kTyped = 100;
    const std::string page = NumberedPage(3 * GapFollower::kStretch + 12345);
    QsciScintilla editor;
    ScintillaBuffer buffer{editor};
    std::string expected;
    int modified = 0;
    int selChanges = 0;
};

// After a far jump the gap comes to the start of the selection once the
// event loop is idle, a stretch at a time, and moving it changes nothing:
// not the text, its history, its save point or its selection, and no
// notice of a change goes out. Undo still takes back the character typed
// before the jump.
TEST_F(GapFollowerTest, FollowsAFarJumpChangingNothing) {
    struct Case {
        const char* name;
        Pos start;
        Pos length;
    };
    const Pos length = buffer.Length();
    const Case cases[] = {
        {"to the end", length, 0},
        {"a selection in the middle", length / 2, 4000},
        {"back to the top", 3, 0},
        {"near the end, a selection to it", length - 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(buffer.SetSelStart(c.start));
        ASSERT_TRUE(buffer.SetSelLength(c.length));
        modified = 0;
        selChanges = 0;
        EXPECT_TRUE(GapAt(c.start)) << "the gap stayed at " << Gap();
        EXPECT_EQ(buffer.SelStart(), c.start);
        EXPECT_EQ(buffer.SelLength(), c.length);
        EXPECT_EQ(modified, 0);
        EXPECT_EQ(selChanges, 0);
        EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETMODIFY), 0);
        EXPECT_EQ(TextInPlace(), expected);
    }
    ASSERT_TRUE(buffer.CanUndo());
    buffer.Undo();
    EXPECT_EQ(buffer.Text(), page);
}

// A caret close to the gap leaves it where it is: typing there moves next
// to nothing.
TEST_F(GapFollowerTest, LeavesAGapCloseToTheCaret) {
    ASSERT_TRUE(buffer.SetSelStart(kTyped + GapFollower::kFar - 1));
    QTest::qWait(100);
    EXPECT_EQ(Gap(), kTyped + 1);
}

// While a snapshot of the text is read (a save, the recovery copy), the
// gap stays, since each byte it moved would be copied for the reader; the
// reader gets the page as it was; once it is done the gap follows.
TEST_F(GapFollowerTest, WaitsForASnapshotBeingRead) {
    auto snapshot = buffer.Snapshot();
    const Pos end = buffer.Length();
    ASSERT_TRUE(buffer.SetSelStart(end));
    QTest::qWait(200);
    EXPECT_EQ(Gap(), kTyped + 1);
    std::string read;
    ASSERT_TRUE(snapshot->Pieces([&read](std::string_view piece) {
        read.append(piece);
        return IoResult::Success();
    }));
    EXPECT_EQ(read, expected);
    snapshot.reset();
    EXPECT_TRUE(GapAt(end)) << "the gap stayed at " << Gap();
    EXPECT_EQ(TextInPlace(), expected);
}

}  // namespace
}  // namespace quillfen::testing
