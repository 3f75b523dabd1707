/*
 * Checks what the image window puts into the buffer, which tips it raises and how it can be
 * closed. Run opens the window on the fixture's buffer, settings and prompts and hands it to the
 * test's lambda. Answers to tips come from ScriptedPrompts, so a test queues them before the click
 * that raises the tip. The window stays open after Ok, which is why tests press Ok twice and read
 * the fields again afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "support/scripted_prompts.h"
#include "windows/image_dialog.h"

namespace quillfen::testing {
namespace {

// Looks a control up by object name and class, so one with the right name but another class counts
// as missing too. A miss is recorded as a failure with the name before null is returned.
template <typename T = QWidget>
T* Find(QWidget* dialog, const char* name) {
    auto* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        ADD_FAILURE() << "no control " << name;
    }
    return widget;
}

// focusWidget() gives the window's own focus child even while another window is active. The result
// is empty when there is no such child or it has no object name.
std::string FocusName(QWidget* dialog) {
    QWidget* focus = dialog->focusWidget();
    return focus ? focus->objectName().toStdString() : std::string();
}

class ImageDialogTest : public ::testing::Test {
  protected:
    // The brackets mark the caret, so the text alone shows whether an insertion landed at offset
    // 1. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        buffer.SetText("[]");
        ASSERT_TRUE(buffer.SetSelStart(1));
        buffer.LoseFocus();
    }

    // Opens the window from the Image button, hands it to `interact`, and
    // closes it afterwards unless `interact` already did.
    void Run(const std::function<void(QDialog*)>& interact) {
        DriveModalThenClose([&] { ShowImageBuilder(nullptr, buffer, settings, prompts); },
                            interact);
    }

    // All three outlive a single Run, so text, settings and queued answers carry over from one
    // window to the next within a test.
    TextBuffer buffer;
    Settings settings;
    ScriptedPrompts prompts;
};

TEST_F(ImageDialogTest, OpensEmptyWithTheFocusInThePath) {
    Run([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Quillfen - Image");
        for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
            EXPECT_TRUE(Find<QLineEdit>(dialog, name)->text().isEmpty()) << name;
        }
        EXPECT_FALSE(Find<QCheckBox>(dialog, "NoBrChk")->isChecked());
        EXPECT_TRUE(Find<QPushButton>(dialog, "Command2")->isDefault());
        EXPECT_EQ(FocusName(dialog), "Text1");
    });
}

TEST_F(ImageDialogTest, OkInsertsAndStaysOpenWithItsFieldsSoOkAgainInsertsAgain) {
    settings.ScanChk = 0;
    Run([](QDialog* dialog) {
        QTest::keyClicks(Find<QLineEdit>(dialog, "Text1"), "pic.gif");
        QTest::keyClicks(Find<QLineEdit>(dialog, "Text2"), "Logo");
        QTest::keyClicks(Find<QLineEdit>(dialog, "Text3"), "40");
        QTest::keyClicks(Find<QLineEdit>(dialog, "Text4"), "60");
        // This box is behind BORDER=0 in the expected tag. The next test leaves it clear and
        // expects a tag without that attribute.
        QTest::mouseClick(Find<QCheckBox>(dialog, "NoBrChk"), Qt::LeftButton);
        // Enter in a field presses the default button, Ok.
        QTest::keyClick(Find<QLineEdit>(dialog, "Text4"), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(Find<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Find<QLineEdit>(dialog, "Text1")->text(), "pic.gif");
        EXPECT_EQ(Find<QLineEdit>(dialog, "Text4")->text(), "60");
        EXPECT_TRUE(Find<QCheckBox>(dialog, "NoBrChk")->isChecked());
    });
    const std::string tag = "<IMG SRC=\"pic.gif\" ALT=\"Logo\" HEIGHT=40 WIDTH=60 BORDER=0 > ";
    EXPECT_EQ(buffer.Text(), "[" + tag + tag + "]");
    // The tag is 60 characters long, so after two insertions the caret must be at 1 + 120 = 121,
    // just before the closing bracket.
    EXPECT_EQ(buffer.SelStart(), 1 + 2 * static_cast<Pos>(tag.size()));
    EXPECT_TRUE(buffer.HasFocus());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(ImageDialogTest, TipYesLeavesTheWindowForChangesThenOkInserts) {
    prompts.AnswerYes();
    // At the first Ok the alternate text is empty, and Yes keeps the buffer as it was. At the
    // second it is filled but the dimensions are not, and No lets the tag go in.
    Run([this](QDialog* dialog) {
        QTest::keyClicks(Find<QLineEdit>(dialog, "Text1"), "pic.gif");
        QTest::mouseClick(Find<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        EXPECT_EQ(buffer.Text(), "[]");
        EXPECT_TRUE(dialog->isVisible());

        QTest::keyClicks(Find<QLineEdit>(dialog, "Text2"), "Logo");
        prompts.AnswerNo();
        QTest::mouseClick(Find<QPushButton>(dialog, "Command2"), Qt::LeftButton);
    });
    // This has to be fatal, because the lines below index both entries.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text,
              "It is polite for users of text browsers to add alternate text.\r\n"
              "Do you wish to make changes?");
    EXPECT_EQ(prompts.shown()[1].text,
              "Adding the correct dimensions will speed up the display of the page.\r\n"
              "Do you wish to make changes?");
    EXPECT_EQ(prompts.shown()[1].title, "Quillfen");
    EXPECT_EQ(prompts.shown()[1].icon, MessageIcon::Information);
    // A field left empty gives no attribute at all, so HEIGHT and WIDTH are absent.
    EXPECT_EQ(buffer.Text(), "[<IMG SRC=\"pic.gif\" ALT=\"Logo\" > ]");
}

// Yes at a tip puts the focus in the field the tip is about, so what is typed
// next goes there.
TEST_F(ImageDialogTest, TipYesPutsTheFocusInTheFieldItIsAbout) {
    // Each row leaves one field empty and names it as the expected focus. The other three are
    // filled, so the tip can only be about the empty one.
    const struct {
        const char* filled[4];  // Text1 to Text4
        const char* focus;
    } cases[] = {
        {{"", "Logo", "40", "60"}, "Text1"},
        {{"pic.gif", "", "40", "60"}, "Text2"},
        {{"pic.gif", "Logo", "", "60"}, "Text3"},
        {{"pic.gif", "Logo", "40", ""}, "Text4"},
    };
    for (const auto& c : cases) {
        prompts.AnswerYes();
        Run([&](QDialog* dialog) {
            for (int i = 0; i < 4; ++i) {
                // The controls count from 1, so i = 2 fills Text3. An empty string types nothing,
                // which leaves that field blank.
                const std::string name = "Text" + std::to_string(i + 1);
                QTest::keyClicks(Find<QLineEdit>(dialog, name.c_str()), c.filled[i]);
            }
            QTest::mouseClick(Find<QPushButton>(dialog, "Command2"), Qt::LeftButton);
            EXPECT_EQ(FocusName(dialog), c.focus);
        });
        // An answer still queued here would mean that no tip had come up.
        EXPECT_TRUE(prompts.Exhausted()) << c.focus;
    }
    EXPECT_EQ(buffer.Text(), "[]");
}

// Cancel and the close box end the window; Esc does not. Nothing is inserted
// and the editor has the focus afterwards.
TEST_F(ImageDialogTest, CancelAndTheCloseBoxEndItButEscDoesNot) {
    const std::vector<std::function<void(QDialog*)>> endings{
        [](QDialog* dialog) {
            QTest::mouseClick(Find<QPushButton>(dialog, "Command3"), Qt::LeftButton);
        },
        [](QDialog* dialog) { dialog->close(); },
    };
    for (const auto& end : endings) {
        // Dropped in every pass, because the pass before ended with the buffer holding the focus.
        buffer.LoseFocus();
        bool closed = false;
        Run([&](QDialog* dialog) {
            QTest::keyClicks(Find<QLineEdit>(dialog, "Text1"), "pic.gif");
            QTest::keyClick(Find<QLineEdit>(dialog, "Text1"), Qt::Key_Escape);
            EXPECT_TRUE(dialog->isVisible());
            end(dialog);
            // Read before Run does its own closing, which would otherwise hide an ending that left
            // the window open.
            closed = !dialog->isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(buffer.Text(), "[]");
        EXPECT_TRUE(buffer.HasFocus());
    }
}

TEST_F(ImageDialogTest, EveryUseStartsFromEmptyFields) {
    settings.ScanChk = 0;
    Run([](QDialog* dialog) {
        QTest::keyClicks(Find<QLineEdit>(dialog, "Text1"), "old.gif");
        // There is no Ok here: Run closes the window with both values still set, and the next
        // window must not show them.
        QTest::mouseClick(Find<QCheckBox>(dialog, "NoBrChk"), Qt::LeftButton);
    });
    Run([](QDialog* dialog) {
        EXPECT_TRUE(Find<QLineEdit>(dialog, "Text1")->text().isEmpty());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "NoBrChk")->isChecked());
    });
}

}  // namespace
}  // namespace quillfen::testing
