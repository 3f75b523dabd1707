// The whole program with an older page in Latin-1: it opens showing its
// letters, takes typed letters in its own encoding, and View > Encoding
// shows it in another without changing a byte.

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include "core/utf8_scan.h"
#include "shell/application_fixture.h"

namespace quillfen::testing {
namespace {

const std::string kLatin1Page =
    "<HTML>\r\n<BODY>\r\n<P>caf\xe9 cr\xe8me br\xfbl\xe9"
    "e</P>\r\n</BODY>\r\n</HTML>\r\n";

class PageEncodingProgram : public ApplicationTest {
  protected:
    void SetUp() override {
        // No tool window and no address line: the page stays as it was.
        WriteSettings("\"\",\"\",1,0,1,0,1,1,1,1,1\r\n");
        path = dir + "/old.html";
        WriteAll(path, kLatin1Page);
        Start(path);
        FocusEditor();
    }
    QWidget* Editor() { return &Main().EditorWidget(); }
    QMenu& EncodingMenu() { return *Main().Item("VMEncoding").menu(); }
    // The item View > Encoding shows checked when it opens.
    std::string CheckedEncoding() {
        emit EncodingMenu().aboutToShow();
        std::string checked;
        for (const QAction* action : EncodingMenu().actions()) {
            if (action->isChecked()) {
                checked += action->text().toStdString();
            }
        }
        return checked;
    }
    void CaretBefore(const std::string& what) {
        const auto at = Main().Editor().Text().find(what);
        ASSERT_NE(at, std::string::npos);
        ASSERT_TRUE(Main().Editor().SetSelStart(static_cast<Pos>(at)));
    }
    // A key that types `text`, as a keyboard layout or input method sends it.
    void TypeKey(const char* utf8) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(utf8));
        QApplication::sendEvent(Editor(), &press);
    }

    std::string path;
};

TEST_F(PageEncodingProgram, TypedLettersGoInThePagesOwnEncoding) {
    EXPECT_NE(Main().Editor().Text().find("caf\xc3\xa9 cr\xc3\xa8me"), std::string::npos)
        << "the letters show, not byte markers";
    // The detector's pick among the Latin encodings; all of them read this
    // page alike.
    const std::string encoding(EncodingName(app->Session().PageEncoding()));
    EXPECT_TRUE(encoding == "ISO-8859-1" || encoding == "Windows-1252" || encoding == "ISO-8859-15")
        << encoding;
    EXPECT_EQ(CheckedEncoding(), encoding);

    CaretBefore("</P>");
    for (const char* key : {" ", "\xc3\xa9", "t", "\xc3\xa9", "\xe2\x86\x92"}) {  // " été→"
        TypeKey(key);
    }
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    // The save runs in the background until the disk is done.
    app->Session().Page().FinishWrite();
    ASSERT_TRUE(prompts.shown().empty());

    const std::string saved = ReadAll(path);
    std::string expected = kLatin1Page;
    expected.insert(expected.find("</P>"), " \xe9t\xe9&#8594;");
    EXPECT_EQ(saved, expected);
    // Every letter of the file outside ASCII is one byte: no UTF-8 in it.
    for (std::size_t at = 0; at < saved.size(); ++at) {
        EXPECT_LE(Utf8SequenceLength(saved, at), 1u) << "a UTF-8 sequence at byte " << at;
    }
}

TEST_F(PageEncodingProgram, ChoosingAnotherEncodingKeepsTheBytes) {
    // A caret away from the start, which the new text moves back to.
    CaretBefore("</P>");
    app->Session().Page().Started();
    Main().Item("VMEncISO88592").trigger();
    EXPECT_EQ(CheckedEncoding(), "ISO-8859-2");
    EXPECT_EQ(app->Session().PageEncoding(), Encoding::Iso8859_2);
    // 0xFB is û in Latin-1 and ű in Latin-2.
    EXPECT_NE(Main().Editor().Text().find("br\xc5\xb1l\xc3\xa9"
                                          "e"),
              std::string::npos);
    EXPECT_TRUE(app->Session().DocumentSaved()) << "nothing was changed";

    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(path), kLatin1Page);
}

TEST_F(PageEncodingProgram, EditPasteTakesThePageLineEnd) {
    const std::string lfPage = "<P>one</P>\n<P>two</P>\n";
    WriteAll(path, lfPage);
    app->Session().Page().Started();
    prompts.ChooseFile(path);
    Choose("FMOpen");
    ASSERT_EQ(Main().Editor().Text(), lfPage);
    ASSERT_EQ(CheckedEncoding(), "UTF-8");

    QApplication::clipboard()->setText("<HR>\r\n<BR>\r");
    CaretBefore("<P>two");
    Choose("EMPaste");
    EXPECT_EQ(Main().Editor().Text(), "<P>one</P>\n<HR>\n<BR>\n<P>two</P>\n");
}

TEST_F(PageEncodingProgram, ANewPageIsUtf8) {
    prompts.AnswerNo();
    Choose("FMHtml");
    EXPECT_EQ(CheckedEncoding(), "UTF-8");
    CaretBefore("</BODY>");
    TypeKey("\xe2\x80\x93");
    prompts.ChooseFile(dir + "/new.html");
    Choose("FMSaveAs");
    EXPECT_NE(ReadAll(dir + "/new.html").find("\xe2\x80\x93</BODY>"), std::string::npos);
}

}  // namespace
}  // namespace quillfen::testing
