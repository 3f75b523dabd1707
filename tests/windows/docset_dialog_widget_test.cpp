/*
 * Exercises the document settings window against a page in a text buffer: what opening reads, what
 * Ok writes and what the close box leaves alone. One window lives as long as the fixture and is
 * hidden and shown again, so several tests open it twice to see what carries over. The title
 * passes through a TitleStore shared with the window, and Ok asks for the address line to be
 * refreshed through a callback that the fixture merely counts. Each opening goes through
 * OpenAndDo, whose interaction has to hide the window before the buffer is checked.
 */
#include "windows/docset_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "core/tag_content.h"
#include "core/text_buffer.h"
#include "support/scripted_prompts.h"

namespace quillfen::testing {
namespace {

// The three paragraph tags differ in case and attributes but must all be counted, and the address
// begins with the same words as the title.
const std::string kPage =
    "<HTML>\r\n<HEAD>\r\n<TITLE>Old Title</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
    "<H1>Welcome</H1>\r\n<P>One<p>Two<P ALIGN=CENTER>Three\r\n<HR>\r\n"
    "<ADDRESS>Old Title / Pat</ADDRESS>\r\n</BODY>\r\n</HTML>";

class DocSetTest : public ::testing::Test {
  protected:
    // The callback stands in for the code that rewrites the address line, so the tests check how
    // often it is asked for and not the ADDRESS text.
    DocSetTest() : dialog(title, buffer, settings, prompts, [this] { ++addressUpdates; }) {
        buffer.SetText(kPage);
    }

    // Opens the window as Tools > Document Settings does and runs `interact`
    // while it is shown; the interaction must hide it.
    void OpenAndDo(const std::function<void()>& interact) {
        // Queued before the window is shown, because ShowDocumentSettings returns only after it is
        // hidden; the timer fires from the event loop that runs meanwhile.
        QTimer::singleShot(0, &dialog, [&] {
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.isModal());
            interact();
            // Hides the window after a failure as well, or the call below would wait forever.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the window is still shown";
                dialog.hide();
            }
        });
        dialog.ShowDocumentSettings();
        EXPECT_FALSE(dialog.isVisible());
    }
    void TypeTitle(const QString& text) {
        // Selects the old title so that the first key replaces it.
        dialog.titleField->selectAll();
        QTest::keyClicks(dialog.titleField, text);
    }
    void ClickOk() { QTest::mouseClick(dialog.okButton, Qt::LeftButton); }

    TextBuffer buffer;
    TitleStore title;
    Settings settings;
    ScriptedPrompts prompts;
    int addressUpdates = 0;
    // Built from the members above, so it has to be declared after them.
    HTML_DocSet dialog;
};

TEST_F(DocSetTest, OpeningCountsAndReadsTitleAndAddress) {
    EXPECT_EQ(dialog.windowTitle(), "Quillfen - Document Settings");
    EXPECT_FALSE(dialog.isVisible()) << "created hidden";
    OpenAndDo([&] {
        EXPECT_EQ(dialog.focusWidget(), dialog.titleField);
        EXPECT_EQ(dialog.titleField->text(), "Old Title");
        EXPECT_EQ(dialog.addressField->text(), "Old Title / Pat");
        // Label n belongs to the object HLvl(n + 1): index 0 is HLvl(1), index 6 is HLvl(7), and
        // index 14 is HLvl(15).
        EXPECT_EQ(dialog.countLabels[0]->text(), "1") << "headings level 1";
        EXPECT_EQ(dialog.countLabels[6]->text(), "3") << "paragraphs";
        EXPECT_EQ(dialog.countLabels[12]->text(), "1") << "rules";
        EXPECT_EQ(dialog.countLabels[14]->text(), "0") << "links";
        ClickOk();
    });
    // Opening alone brings the title from the page into the store, which was empty until then.
    EXPECT_EQ(title.Text(), "Old Title");
    EXPECT_TRUE(dialog.TitleChanged) << "opening changed the store's text";

    // A second opening on an empty page must bring each count back to 0 and not add to the earlier
    // ones.
    buffer.SetText("");
    OpenAndDo([&] {
        for (QLabel* count : dialog.countLabels) {
            EXPECT_EQ(count->text(), "0") << count->objectName().toStdString();
        }
        EXPECT_EQ(dialog.addressField->text(), "");
        dialog.close();
    });
}

TEST_F(DocSetTest, AddressLineShowsItsStart) {
    // Over 200 characters long, so that the cursor's position decides which end of the line is
    // seen.
    const std::string line = "Home Page / Pat Lee / " + std::string(200, 'x') + " / Revised today";
    SetTagContent(buffer, "ADDRESS", line);
    // The second opening matters most: the first one ends with the cursor at the far end.
    for (int opening = 0; opening < 2; ++opening) {
        OpenAndDo([&] {
            EXPECT_EQ(dialog.addressField->text().toStdString(), line);
            EXPECT_EQ(dialog.addressField->cursorPosition(), 0) << "opening " << opening;
            // The user may move along the line; the next opening starts over.
            dialog.addressField->end(false);
            dialog.close();
        });
    }
}

TEST_F(DocSetTest, StatisticsStandInThreeColumnsInOrder) {
    struct Row {
        const char* count;
        const char* caption;
        const char* text;
    };
    // The third column has three rows. The other three are filled with null pointers, and the loop
    // below stops at the first of them.
    const Row columns[3][6] = {
        {{"HLvl(1)", "Label5", " - Level 1"},
         {"HLvl(2)", "Label8", " - Level 2"},
         {"HLvl(3)", "Label7", " - Level 3"},
         {"HLvl(4)", "Label6", " - Level 4"},
         {"HLvl(5)", "Label9", " - Level 5"},
         {"HLvl(6)", "Label10", " - Level 6"}},
        {{"HLvl(7)", "Label16", " - Paragraphs"},
         {"HLvl(11)", "Label17", " - Tables"},
         {"HLvl(12)", "Label18", " - Forms"},
         {"HLvl(14)", "Label19", " - Images"},
         {"HLvl(15)", "Label20", " - Links / Anchors"},
         {"HLvl(13)", "Label22", " - Horizontal Rules"}},
        {{"HLvl(8)", "Label12", " - Ordered"},
         {"HLvl(9)", "Label13", " - UnOrdered"},
         {"HLvl(10)", "Label14", " - Definition"}},
    };
    const char* headings[3][2] = {
        {"Label4", "Headings :"}, {"Label15", "Body Items :"}, {"Label11", "Lists :"}};
    // Shown directly and not through ShowDocumentSettings, so the labels have their places but
    // nothing has been counted, and each count still reads 0.
    dialog.show();
    auto* frame = dialog.findChild<QWidget*>("Frame2");
    ASSERT_NE(frame, nullptr);
    // Reports a missing label by name and returns null, so the callers must stop before using it.
    auto find = [&](const char* name) {
        auto* label = frame->findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name;
        return label;
    };
    // Lies left of any column, so the first heading may stand at 0.
    int previousColumnLeft = -1;
    for (int c = 0; c < 3; ++c) {
        QLabel* heading = find(headings[c][0]);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), headings[c][1]);
        EXPECT_GT(heading->x(), previousColumnLeft) << "columns run left to right";
        previousColumnLeft = heading->x();
        // Starts at the heading, which forces the first row to lie below it.
        int previousTop = heading->y();
        for (const Row& row : columns[c]) {
            if (row.count == nullptr) {
                break;
            }
            SCOPED_TRACE(row.count);
            QLabel* count = find(row.count);
            QLabel* caption = find(row.caption);
            ASSERT_TRUE(count && caption);
            EXPECT_EQ(count->text(), "0");
            // Tests the one flag, as the alignment may also hold a vertical part.
            EXPECT_TRUE(count->alignment() & Qt::AlignRight);
            EXPECT_EQ(caption->text(), row.text);
            EXPECT_GT(count->y(), previousTop) << "rows run top to bottom";
            EXPECT_EQ(count->y(), caption->y());
            EXPECT_LE(count->geometry().right(), caption->x()) << "count left of caption";
            EXPECT_GE(count->x(), heading->x());
            previousTop = count->y();
        }
    }
    dialog.hide();
}

TEST_F(DocSetTest, OkAppliesAnEditedTitleAndRefreshesTheAddressLine) {
    settings.UpAddrChk = 1;
    OpenAndDo([&] {
        TypeTitle("Home Page");
        ClickOk();
    });
    EXPECT_EQ(GetTagContent(buffer, "TITLE"), "Home Page");
    EXPECT_EQ(title.Text(), "Home Page");
    EXPECT_EQ(addressUpdates, 1);

    // With the setting off, Ok still writes the title; the count stays at 1 from the first
    // opening.
    settings.UpAddrChk = 0;
    OpenAndDo([&] {
        TypeTitle("Second");
        ClickOk();
    });
    EXPECT_EQ(GetTagContent(buffer, "TITLE"), "Second");
    EXPECT_EQ(addressUpdates, 1) << "Update Address Line is off";
}

TEST_F(DocSetTest, AddressLineIsRefreshedEvenWhenTheTitleCannotBeWritten) {
    buffer.SetText("<HTML><BODY>no title here</BODY></HTML>");
    // The page has no TITLE to write to, and the setting is left at its default. The refresh must
    // be asked for all the same.
    OpenAndDo([&] {
        TypeTitle("New");
        ClickOk();
    });
    EXPECT_EQ(buffer.Text(), "<HTML><BODY>no title here</BODY></HTML>");
    EXPECT_EQ(addressUpdates, 1);
}

TEST_F(DocSetTest, CloseBoxHidesWithoutApplyingButTheStoreKeepsTheEdit) {
    OpenAndDo([&] {
        // Typing reaches the store at once, before Ok, which is why it survives the close box
        // below.
        TypeTitle("Typed Only");
        dialog.addressField->setText("ignored");
        dialog.close();
    });
    EXPECT_EQ(buffer.Text(), kPage);
    EXPECT_EQ(addressUpdates, 0);
    EXPECT_EQ(title.Text(), "Typed Only") << "the address line reads the store";

    // The second opening replaces both typed texts with what the page holds.
    OpenAndDo([&] {
        EXPECT_EQ(dialog.titleField->text(), "Old Title") << "opening reads the document again";
        EXPECT_EQ(dialog.addressField->text(), "Old Title / Pat");
        dialog.close();
    });
}

TEST_F(DocSetTest, EnterInAFieldDoesNotApply) {
    OpenAndDo([&] {
        TypeTitle("Draft");
        // Return in the title field must neither press Ok nor hide the window.
        QTest::keyClick(dialog.titleField, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    });
    EXPECT_EQ(buffer.Text(), kPage);
}

TEST_F(DocSetTest, OkChangesNothingWhileTheTitleNeverChanged) {
    settings.UpAddrChk = 1;
    // The page's title is empty and so is the store, because the fixture's page was never opened.
    // Opening therefore changes nothing, and Ok must skip the refresh although the setting is on.
    const std::string page = "<TITLE></TITLE><BODY><ADDRESS>x</ADDRESS></BODY>";
    buffer.SetText(page);
    OpenAndDo([&] { ClickOk(); });
    EXPECT_FALSE(dialog.TitleChanged) << "the document's title equals the empty store";
    EXPECT_EQ(buffer.Text(), page);
    EXPECT_EQ(addressUpdates, 0);
}

TEST_F(DocSetTest, StoreChangesWhileHiddenShowInTheField) {
    title.SetText("");
    EXPECT_FALSE(dialog.TitleChanged) << "setting the same text is no change";
    // The window follows the store even while hidden, and a text that differs sets the flag.
    title.SetText("From Open");
    EXPECT_EQ(dialog.titleField->text(), "From Open");
    EXPECT_TRUE(dialog.TitleChanged);
}

TEST_F(DocSetTest, TwoLineTitleIsShownOnOneLineAndWrittenBack) {
    buffer.SetText("<HEAD><title>Annual\r\nReport</TITLE></HEAD>");
    title.SetText(GetTagContent(buffer, "TITLE"));  // as Open fills the store
    OpenAndDo([&] {
        EXPECT_EQ(dialog.titleField->text(), "Annual Report");
        ClickOk();
    });
    // Ok writes the one-line title although the user typed nothing: the line break has become one
    // blank, and the tags keep their own spelling.
    EXPECT_EQ(buffer.Text(), "<HEAD><title>Annual Report</TITLE></HEAD>");
}

TEST_F(DocSetTest, TitleBytesThatAreNotUtf8SurviveOk) {
    // The byte E9 followed by "<" is not valid UTF-8, so the field cannot show the title exactly.
    // Writing the field's text back would damage it; the page must keep the original byte.
    const std::string page = "<TITLE>Caf\xe9</TITLE>";
    buffer.SetText(page);
    OpenAndDo([&] { ClickOk(); });
    EXPECT_TRUE(dialog.TitleChanged);
    EXPECT_EQ(buffer.Text(), page);
}

TEST_F(DocSetTest, BackgroundShowsTheBodyTagsColourWhenTheWindowOpens) {
    // The field shows the bare value with or without quotes in the tag, and stays empty when the
    // attribute or the whole tag is absent.
    for (const auto& [page, shown] : {std::pair{"<BODY BGCOLOR=\"#ffffcc\" TEXT=black>", "#ffffcc"},
                                      std::pair{"<body bgcolor=white>", "white"},
                                      std::pair{"<BODY>", ""}, std::pair{"<P>no body</P>", ""}}) {
        buffer.SetText(page);
        OpenAndDo([&] {
            EXPECT_EQ(dialog.backgroundField->text(), shown) << page;
            dialog.close();
        });
        EXPECT_EQ(buffer.Text(), page) << "the close box applies nothing";
    }
}

// One edit of the background field. An empty typed text empties the field, which is different from
// nullptr, where the field is not touched.
struct BackgroundCase {
    const char* name;
    const char* page;
    const char* typed;  // nullptr: the field is left as the opening filled it
    const char* pageAfter;
};

// Reuses the fixture above, so each case gets a fresh window, store and buffer.
class DocSetBackgroundTest : public DocSetTest,
                             public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(DocSetBackgroundTest, OkAppliesTheUsersEdit) {
    const BackgroundCase& c = GetParam();
    buffer.SetText(c.page);
    OpenAndDo([&] {
        if (c.typed != nullptr) {
            dialog.backgroundField->selectAll();
            // Deletes first because an empty typed text sends no keys; this way emptying the field
            // is still an edit made from the keyboard.
            QTest::keyClick(dialog.backgroundField, Qt::Key_Delete);
            QTest::keyClicks(dialog.backgroundField, QString::fromUtf8(c.typed));
        }
        ClickOk();
    });
    EXPECT_EQ(buffer.Text(), c.pageAfter);
}

// A new attribute goes right behind the tag's name. A replaced value gets quotes while the spacing
// around it stays, and an emptied field takes the attribute out with the blank before it. Quotes,
// ampersands and "<" become entities. Retyping "white" over white leaves the tag without quotes,
// as the value is the same.
INSTANTIATE_TEST_SUITE_P(
    Edits, DocSetBackgroundTest,
    ::testing::Values(BackgroundCase{"Added", "<TITLE>T</TITLE>\r\n<BODY LINK=red>\r\n", "#ffffff",
                                     "<TITLE>T</TITLE>\r\n<BODY BGCOLOR=\"#ffffff\" LINK=red>\r\n"},
                      BackgroundCase{"Replaced", "<body  bgcolor = white\ttext='x'>", "#000080",
                                     "<body  bgcolor = \"#000080\"\ttext='x'>"},
                      BackgroundCase{"RemovedWhenEmptied", "<BODY TEXT=x BGCOLOR=\"#fff\">", "",
                                     "<BODY TEXT=x>"},
                      BackgroundCase{"AwkwardCharacters", "<BODY>", "a\"&<",
                                     "<BODY BGCOLOR=\"a&quot;&amp;&lt;\">"},
                      BackgroundCase{"UntouchedFieldLeavesTheTag", "<body bgcolor=white>", nullptr,
                                     "<body bgcolor=white>"},
                      BackgroundCase{"RetypedAsItWasLeavesTheTag", "<body bgcolor=white>", "white",
                                     "<body bgcolor=white>"},
                      BackgroundCase{"NoBodyTag", "<P>text</P>", "red", "<P>text</P>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocSetTest, ColourButtonFillsTheFieldFromTheChooser) {
    buffer.SetText("<BODY BGCOLOR=navy>");
    // The answers are used up in the order given: the first click gets a colour and the second is
    // cancelled.
    prompts.ChooseColour("#ff8000");
    prompts.CancelDialog();
    OpenAndDo([&] {
        QTest::mouseClick(dialog.colourButton, Qt::LeftButton);
        EXPECT_EQ(dialog.backgroundField->text(), "#ff8000");
        QTest::mouseClick(dialog.colourButton, Qt::LeftButton);  // cancelled
        EXPECT_EQ(dialog.backgroundField->text(), "#ff8000");
        ClickOk();
    });
    // Stops the test if a prompt is missing, since the checks below read both entries.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].kind, ScriptedPrompts::Shown::Kind::ChooseColour);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - Background");
    // The chooser is handed what the field holds at that moment: navy from the page, then the
    // colour picked the first time.
    EXPECT_EQ(prompts.shown()[0].text, "navy");
    EXPECT_EQ(prompts.shown()[1].text, "#ff8000");
    // The picked colour replaces the unquoted value and is written in quotes, as a typed one would
    // be.
    EXPECT_EQ(buffer.Text(), "<BODY BGCOLOR=\"#ff8000\">");
    // A colour from the chooser counts as an edit although no key was pressed; otherwise Ok would
    // leave the tag alone.
    EXPECT_TRUE(dialog.BackgroundChanged);
}

}  // namespace
}  // namespace quillfen::testing
