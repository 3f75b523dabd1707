/*
 * Checks that the editor can be read as text while an accessibility client is active, and that the
 * buffer announces changes to its text. Clients are imitated by switching QAccessible on and off,
 * a state shared by the whole process. The first test compares the editor before, during and after
 * a client, and the second makes the same four changes without and with one.
 */
#include "ui/editor_accessibility.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ui/scintilla_buffer.h"

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

class EditorAccessibility : public ::testing::Test {
  public:
    EditorAccessibility() {
        editor.resize(300, 200);
        editor.show();
        buffer.SetText("<P>page text</P>");
    }
    // The active state outlives the fixture, so it is switched off for the next test, also when an
    // assertion ended this one early.
    ~EditorAccessibility() override { QAccessible::setActive(false); }

    // Null means that there is no interface or that it offers no text. The tests ask again after
    // each switch, since the answer changes with it.
    QAccessibleTextInterface* Text() {
        QAccessibleInterface* held = QAccessible::queryAccessibleInterface(&editor);
        return held == nullptr ? nullptr : held->textInterface();
    }
    bool InsertionsReported() {
        return (editor.SendScintilla(Sci::SCI_GETMODEVENTMASK) & Sci::SC_MOD_INSERTTEXT) != 0;
    }

    QsciScintilla editor;
    ScintillaBuffer buffer{editor};
};

// No client: a plain interface, which QScintilla's per-key bookkeeping does
// not find, and no notices of inserted text. A client that connects gets a
// readable editor, and loses nothing when it goes again.
TEST_F(EditorAccessibility, TheEditorReadsAsTextExactlyWhileAClientIsActive) {
    ASSERT_FALSE(QAccessible::isActive());
    EXPECT_EQ(Text(), nullptr);
    EXPECT_FALSE(InsertionsReported());

    QAccessible::setActive(true);
    ASSERT_NE(Text(), nullptr);
    EXPECT_EQ(Text()->characterCount(), 16);
    // Offsets 3 to 7 leave out the end: the opening tag fills 0 to 2 and "page" fills 3 to 6.
    EXPECT_EQ(Text()->text(3, 7), "page");
    EXPECT_TRUE(InsertionsReported());
    buffer.SetText("<P>other</P>");
    EXPECT_EQ(Text()->text(3, 8), "other");

    QAccessible::setActive(false);
    EXPECT_EQ(Text(), nullptr);
    EXPECT_FALSE(InsertionsReported());
    EXPECT_EQ(buffer.Text(), "<P>other</P>");
}

// Whoever changes the text, the buffer says so before the bytes move, with
// or without a client.
TEST_F(EditorAccessibility, EveryChangeOfTheTextIsAnnounced) {
    struct Case {
        const char* what;
        std::function<void(EditorAccessibility&)> change;
    };
    // The order matters: each change starts from the text the one before left, and the undo comes
    // last so that it has something to take back.
    const Case cases[] = {
        {"typing", [](EditorAccessibility& t) { QTest::keyClicks(&t.editor, "x"); }},
        {"the program's insert", [](EditorAccessibility& t) { t.buffer.SetSelText("<BR>"); }},
        {"a deletion in the widget",
         [](EditorAccessibility& t) { t.editor.SendScintilla(Sci::SCI_DELETERANGE, 0UL, 2L); }},
        {"an undo", [](EditorAccessibility& t) { t.editor.SendScintilla(Sci::SCI_UNDO); }},
    };
    for (const bool active : {false, true}) {
        QAccessible::setActive(active);
        buffer.SetFocus();
        for (const Case& c : cases) {
            const std::string before = buffer.Text();
            // A new spy counts from zero, so an earlier change cannot satisfy the check.
            QSignalSpy changing(&buffer, &ScintillaBuffer::textChanging);
            c.change(*this);
            // A step that changed nothing would make the count below meaningless, so the test
            // stops here.
            ASSERT_NE(buffer.Text(), before) << c.what;
            EXPECT_GE(changing.count(), 1) << c.what << (active ? " with a client" : "");
        }
    }
}

}  // namespace
}  // namespace quillfen
