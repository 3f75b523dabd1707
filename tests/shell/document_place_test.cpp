#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "shell/application_fixture.h"
#include "support/modal_script.h"

namespace quillfen::testing {
namespace {

using Sci = QsciScintillaBase;

// A page long enough to scroll, with a two-line title, paragraphs and an
// address line near its end.
std::string LongPage() {
    std::string page = "<HTML>\r\n<HEAD>\r\n<TITLE>Home\r\nPage</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
    for (int i = 1; i <= 150; ++i) {
        page += "<P>paragraph " + std::to_string(i) + "\r\n";
    }
    return page + "<HR>\r\n<ADDRESS>old</ADDRESS>\r\n</BODY>\r\n</HTML>";
}

// The program with the page opened from the command line, every address
// option on and no tool window.
class DocumentPlaceTest : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("Pat Lee", 0));
        path = dir + "/page.html";
        WriteAll(path, LongPage());
        Start(path);
        FocusEditor();
    }
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return Main().EditorWidget().SendScintilla(message, wParam, lParam);
    }
    // The text of the first line the editor shows.
    std::string TopLine() {
        const long line = Send(Sci::SCI_DOCLINEFROMVISIBLE, Send(Sci::SCI_GETFIRSTVISIBLELINE));
        const std::string text = editor().Text();
        const auto start = static_cast<std::size_t>(Send(Sci::SCI_POSITIONFROMLINE, line));
        return text.substr(start, text.find("\r\n", start) - start);
    }
    // Selects `what` where it first occurs and shows the page from the line
    // of "<P>paragraph 40".
    void SelectAndScroll(const std::string& what) {
        const std::string text = editor().Text();
        ASSERT_TRUE(editor().SetSelStart(static_cast<Pos>(text.find(what))));
        ASSERT_TRUE(editor().SetSelLength(static_cast<Pos>(what.size())));
        Send(Sci::SCI_SETFIRSTVISIBLELINE,
             Send(Sci::SCI_LINEFROMPOSITION, text.find("<P>paragraph 40\r\n")));
        QApplication::processEvents();
        ASSERT_EQ(TopLine(), "<P>paragraph 40");
    }

    std::string path;
};

struct Rewrite {
    const char* name;
    const char* item;
    bool opensWindow;  // the item opens a window whose Ok rewrites
    friend void PrintTo(const Rewrite& rewrite, std::ostream* out) { *out << rewrite.name; }
};

class EveryAddressRewrite : public DocumentPlaceTest,
                            public ::testing::WithParamInterface<Rewrite> {};

// Whatever rewrites the address line, the caret, the selection and the view
// stay on the text they were on, before the address line or after it.
TEST_P(EveryAddressRewrite, KeepsTheSelectionAndTheView) {
    for (const std::string selected : {"paragraph 60", "</BODY>"}) {
        SelectAndScroll(selected);
        if (GetParam().opensWindow) {
            DriveModal([&] { Choose(GetParam().item); },
                       [&](QDialog& dialog) { Find<QPushButton>(dialog, "Command3")->click(); });
        } else {
            Choose(GetParam().item);
        }
        EXPECT_NE(editor().Text().find("<ADDRESS>Home Page / Pat Lee / "), std::string::npos)
            << "the address line was rewritten";
        EXPECT_EQ(editor().SelText(), selected) << GetParam().name;
        EXPECT_EQ(TopLine(), "<P>paragraph 40") << GetParam().name << ", " << selected;
    }
}

// Document Settings' Ok writes the title first: a line shorter than before,
// and above the view.
INSTANTIATE_TEST_SUITE_P(Commands, EveryAddressRewrite,
                         ::testing::Values(Rewrite{"UpdateAddress", "TMAddress", false},
                                           Rewrite{"Save", "FMSave", false},
                                           Rewrite{"DocumentSettingsOk", "TMDocSet", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page without an address line gets one before its end, far below the
// view; the user's place stays all the same.
TEST_F(DocumentPlaceTest, AddingTheAddressLineKeepsTheSelectionAndTheView) {
    std::string page = LongPage();
    page.erase(page.find("<ADDRESS>"), std::string("<ADDRESS>old</ADDRESS>\r\n").size());
    editor().SetText(page);
    SelectAndScroll("paragraph 60");
    app->Session().Page().Started();
    Choose("TMAddress");
    EXPECT_NE(editor().Text().find("<ADDRESS>Home Page / Pat Lee / "), std::string::npos);
    EXPECT_EQ(editor().SelText(), "paragraph 60");
    EXPECT_EQ(TopLine(), "<P>paragraph 40");
    EXPECT_FALSE(app->Session().DocumentSaved());
}

TEST_F(DocumentPlaceTest, OpenAndNewStartAtTheTop) {
    EXPECT_EQ(editor().SelStart(), 0) << "opened at start-up";
    EXPECT_EQ(Send(Sci::SCI_GETFIRSTVISIBLELINE), 0);
    SelectAndScroll("paragraph 60");
    app->Session().Page().Started();
    Choose("FMHtml");
    EXPECT_EQ(editor().SelStart(), 0);
    EXPECT_EQ(editor().SelLength(), 0);
    EXPECT_EQ(Send(Sci::SCI_GETFIRSTVISIBLELINE), 0);
}

// New starts a new undo history, as Open does, for either kind of New and
// however the Create New Page window was closed: undo never brings back what
// was typed into the page before.
TEST_F(DocumentPlaceTest, NewAndOpenStartANewUndoHistory) {
    const auto easyPage = [&](bool create) {
        DriveModalThenClose([&] { Choose("FMEasy"); },
                            [&](QDialog* dialog) {
                                Find<QLineEdit>(*dialog, "NewTitle")->setText("Mine");
                                if (create) {
                                    Find<QPushButton>(*dialog, "Command2")->click();
                                }
                            });
    };
    const struct {
        const char* name;
        std::function<void()> start;
        bool keepsThePage;
    } starts[] = {
        {"New Html", [&] { Choose("FMHtml"); }, false},
        {"Easy Html", [&] { easyPage(true); }, false},
        {"Easy Html, cancelled", [&] { easyPage(false); }, true},
        {"Open",
         [&] {
             prompts.ChooseFile(path);
             Choose("FMOpen");
         },
         false},
    };
    for (const auto& start : starts) {
        FocusEditor();
        QTest::keyClicks(&Main().EditorWidget(), "typed");
        ASSERT_NE(editor().Text().find("typed"), std::string::npos);
        app->Session().Page().Started();
        start.start();
        FocusEditor();
        for (int undo = 1; undo <= 4; ++undo) {
            QTest::keyClick(&Main().EditorWidget(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(editor().Text().find("typed") != std::string::npos, start.keepsThePage)
                << start.name << ", undo " << undo << ": " << editor().Text().substr(0, 40);
        }
    }
}

}  // namespace
}  // namespace quillfen::testing
