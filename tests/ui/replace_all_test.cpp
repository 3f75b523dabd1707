// Replace All in the real editor against the page in memory: the same
// matches, the same new text, count and caret, one step for Undo, and the
// lines nothing changed keep their wrapping.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/editor_find.h"
#include "core/text_buffer.h"
#include "ui/scintilla_buffer.h"
#include "ui/wait_for_wrapping.h"

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

class ReplaceAll : public ::testing::Test {
  protected:
    ReplaceAll() {
        editor.setWrapMode(QsciScintilla::WrapWord);
        editor.resize(420, 300);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }

    QsciScintilla editor;
    ScintillaBuffer scintilla{editor};
};

TEST_F(ReplaceAll, GivesWhatEachOptionAsksForAndUndoesInOneStep) {
    FindOptions matchCase;
    matchCase.matchCase = true;
    FindOptions wholeWord;
    wholeWord.wholeWord = true;
    FindOptions regex;
    regex.regex = true;
    struct Case {
        std::string page;
        std::string pattern;
        FindOptions options;
        std::string replacement;
        Pos caret;
        std::optional<FindScope> scope;
        std::string expected;
        Pos count;
        Pos caretAfter;
    };
    const Case cases[] = {
        {"<P>a</P><p>b</p>", "<P>", {}, "<Q>", 0, {}, "<Q>a</P><Q>b</p>", 2, 0},
        {"<P>a</P><p>b</p>", "<P>", matchCase, "<Q>", 0, {}, "<Q>a</P><p>b</p>", 1, 0},
        {"cat catalog cat", "cat", wholeWord, "dog", 15, {}, "dog catalog dog", 2, 15},
        {"<b>x</b> <i>y</i>",
         "<(/?)(b|i)>",
         regex,
         "<\\1em>",
         9,
         {},
         "<em>x</em> <em>y</em>",
         4,
         11},
        {"a a a a", "a", {}, "b", 2, FindScope{2, 5}, "a b b a", 2, 2},
        {"abc", "z", {}, "y", 1, {}, "abc", 0, 1},
        // At both ends of the page, and a caret inside a match goes to the
        // end of what it became.
        {"xaax", "x", {}, "yz", 4, {}, "yzaayz", 2, 6},
        {"one two", "two", {}, "three", 5, {}, "one three", 1, 9},
        // Letters of other scripts, either case.
        {"caf\xC3\xA9 CAF\xC3\x89 Caf\xC3\xA9!",
         "caf\xC3\xA9",
         {},
         "tea",
         17,
         {},
         "tea tea tea!",
         3,
         11},
        // CR LF pages: the line ends kept, taken out, or put in.
        {"line\r\nline\r\n", "line", {}, "row", 12, {}, "row\r\nrow\r\n", 2, 10},
        {"line\r\nline\r\n", "\\r\\n", regex, "\\n", 0, {}, "line\nline\n", 2, 0},
        {"line\r\nline\r\n", "$", regex, ";", 12, {}, "line;\r\nline;\r\n;", 3, 15},
        {"a b", " ", {}, "\r\n", 0, {}, "a\r\nb", 1, 0},
        // A replacement that holds the pattern is not searched again.
        {"aXa", "a", {}, "aa", 3, {}, "aaXaa", 2, 5},
    };
    for (const Case& c : cases) {
        const TextQuery query = std::move(*TextQuery::Compile(c.pattern, c.options));
        TextBuffer memory;
        for (EditorBuffer* buffer :
             {static_cast<EditorBuffer*>(&memory), static_cast<EditorBuffer*>(&scintilla)}) {
            const std::string where = c.pattern + " in " + c.page + " by " +
                                      (buffer == &memory ? "TextBuffer" : "ScintillaBuffer");
            buffer->SetText(c.page);
            buffer->ClearUndoHistory();
            ASSERT_TRUE(buffer->SetSelStart(c.caret));
            const ReplaceAllOutcome outcome =
                ReplaceAllInEditor(*buffer, query, c.replacement, {}, c.scope);
            EXPECT_EQ(outcome.count, c.count) << where;
            EXPECT_EQ(buffer->Text(), c.expected) << where;
            EXPECT_EQ(buffer->SelStart(), c.caretAfter) << where;
            EXPECT_EQ(buffer->SelLength(), 0) << where;
            if (c.count == 0) {
                EXPECT_FALSE(buffer->CanUndo()) << where;
                continue;
            }
            buffer->Undo();
            EXPECT_EQ(buffer->Text(), c.page) << where;
            EXPECT_FALSE(buffer->CanUndo()) << where << ": one step";
            buffer->Redo();
            EXPECT_EQ(buffer->Text(), c.expected) << where;
        }
    }
}

// Matches far enough apart that the editor is told only of the pieces that
// change, and its undo history keeps only those: Undo gives back the page
// byte for byte in one step, Redo the replaced page, as often as asked, after
// typing too, and the caret goes where the memory buffer puts it.
TEST_F(ReplaceAll, UndoAndRedoOfTheChangedPiecesGiveTheExactBytes) {
    std::string page;
    for (int i = 0; i < 400; ++i) {
        page += std::string(i % 3 == 0   ? "River"
                            : i % 3 == 1 ? "RIVER"
                                         : "river") +
                " caf\xC3\xA9 \xFF\xFE notes " + std::to_string(i) +
                (i % 2 ? "\r\n" : " and the garden, the orchard and the meadow\n");
    }
    page += "river";
    FindOptions matchCase;
    matchCase.matchCase = true;
    struct Case {
        const char* pattern;
        FindOptions options;
        const char* replacement;
    };
    const Case cases[] = {
        {"river", {}, "stream"},
        {"river", {}, "r"},
        {"river", {}, ""},
        {"RIVER", matchCase,
         "a\xC3\xA9"
         "b"},
        {"caf\xC3\xA9", {}, "tea"},
        {"notes", {}, "x"},
    };
    for (const Case& c : cases) {
        const TextQuery query = std::move(*TextQuery::Compile(c.pattern, c.options));
        TextBuffer memory;
        memory.SetText(page);
        ASSERT_TRUE(memory.SetSelStart(7));
        ASSERT_GT(ReplaceAllInEditor(memory, query, c.replacement).count, 100) << c.pattern;
        const std::string replaced = memory.Text();
        const Pos caret = memory.SelStart();

        scintilla.SetText(page);
        scintilla.ClearUndoHistory();
        ASSERT_TRUE(scintilla.SetSelStart(7));
        ReplaceAllInEditor(scintilla, query, c.replacement);
        ASSERT_EQ(scintilla.Text(), replaced) << c.pattern;
        EXPECT_EQ(scintilla.SelStart(), caret) << c.pattern;
        for (int round = 0; round < 2; ++round) {
            scintilla.Undo();
            ASSERT_EQ(scintilla.Text(), page) << c.pattern;
            EXPECT_FALSE(scintilla.CanUndo()) << c.pattern << ": one step";
            scintilla.Redo();
            ASSERT_EQ(scintilla.Text(), replaced) << c.pattern;
            EXPECT_FALSE(scintilla.CanRedo()) << c.pattern;
        }
        // After typing, Undo takes back the typing, then the replacing.
        scintilla.TypeAtCaret("x");
        scintilla.Undo();
        EXPECT_EQ(scintilla.Text(), replaced) << c.pattern;
        scintilla.Undo();
        EXPECT_EQ(scintilla.Text(), page) << c.pattern;
        EXPECT_FALSE(scintilla.CanUndo()) << c.pattern;
    }
}

// Where the container asks to hear of every change (a screen reader is
// listening), a Replace All of pieces, its Undo and its Redo each tell of one
// deletion and one insertion with the texts they removed and put in.
TEST_F(ReplaceAll, TellsAListenerWhatItRemovedAndPutIn) {
    std::string page;
    for (int i = 0; i < 100; ++i) {
        page += "<P>River notes " + std::to_string(i) + " and the garden and the meadow</P>\r\n";
    }
    scintilla.SetText(page);
    scintilla.ClearUndoHistory();
    editor.SendScintilla(Sci::SCI_SETMODEVENTMASK, Sci::SC_MODEVENTMASKALL);
    std::vector<std::pair<int, std::string>> told;
    const QMetaObject::Connection listening = QObject::connect(
        &editor, &QsciScintillaBase::SCN_MODIFIED,
        [&told](int, int change, const char* text, int length) {
            if ((change & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) != 0) {
                told.emplace_back(
                    change & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT),
                    text == nullptr ? std::string("(none)") : std::string(text, length));
            }
        });
    const TextQuery query = std::move(*TextQuery::Compile("river", {}));
    ASSERT_EQ(ReplaceAllInEditor(scintilla, query, "stream").count, 100);
    const std::string replaced = scintilla.Text();
    const Replacement change = query.ReplaceAll(page, "stream");
    ASSERT_FALSE(change.pieces.empty());
    const std::string before = page.substr(std::size_t(change.start), std::size_t(change.length));
    const std::string after = ReplacedStretch(change, page);
    const std::vector<std::pair<int, std::string>> replacing = {{Sci::SC_MOD_DELETETEXT, before},
                                                                {Sci::SC_MOD_INSERTTEXT, after}};
    EXPECT_EQ(told, replacing) << "replaced";
    told.clear();
    scintilla.Undo();
    ASSERT_EQ(scintilla.Text(), page);
    const std::vector<std::pair<int, std::string>> undoing = {{Sci::SC_MOD_DELETETEXT, after},
                                                              {Sci::SC_MOD_INSERTTEXT, before}};
    EXPECT_EQ(told, undoing) << "undone";
    told.clear();
    scintilla.Redo();
    ASSERT_EQ(scintilla.Text(), replaced);
    EXPECT_EQ(told, replacing) << "redone";
    QObject::disconnect(listening);
}

// A page whose lines wrap into two or three each, a word in every tenth of
// them: the lines around those keep their wrapping through Replace All, and
// the changed ones are wrapped again in the background.
TEST_F(ReplaceAll, KeepsTheWrappingOfTheLinesItLeaves) {
    std::string page;
    for (int i = 0; i < 3000; ++i) {
        page += "<P>river notes " + std::string(i % 10 == 0 ? "garden" : "orchid") +
                " club home start contact family picture editor page table about links "
                "recipe summer " +
                std::to_string(i) + "</P>\r\n";
    }
    scintilla.SetText(page);
    WaitForWrapping(editor);
    const long screenLines = ScreenLines(editor);
    ASSERT_EQ(screenLines, WrappedScreenLines(editor));
    ASSERT_GT(screenLines, 6000);
    const long top = 4000;
    editor.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, top);
    const long topLine = editor.SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, top);
    // The caret in the middle of the screen, where Replace All leaves it.
    ASSERT_TRUE(
        scintilla.SetSelStart(editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, topLine + 3)));
    ASSERT_EQ(editor.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE), top);

    const TextQuery query = std::move(*TextQuery::Compile("garden", {}));
    // Long enough to make some of its lines wrap into one more.
    EXPECT_EQ(ReplaceAllInEditor(scintilla, query, "garden-and-orchard-and-meadow").count, 300);
    EXPECT_EQ(ScreenLines(editor), screenLines) << "no line counted as one again";
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE), top);
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, top), topLine);
    WaitForWrapping(editor);
    EXPECT_EQ(ScreenLines(editor), WrappedScreenLines(editor));
    EXPECT_GT(ScreenLines(editor), screenLines);
}

}  // namespace
}  // namespace quillfen
