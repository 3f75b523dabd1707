/*
 * Runs the real Qt dialogs behind the prompts and checks both what they show and what they return.
 * A prompt blocks until its dialog closes, so a test first hands WhenShown a script, then calls
 * the prompt; the script notes what the dialog shows, answers it, and so lets the call return. The
 * notes go into locals of the test, which are compared after that. A prompt that opens a second
 * box, such as the question before replacing a file, needs a script for that box set up inside the
 * first one.
 */
#include "ui/qt_prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "support/modal_script.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// What a message box showed, copied out while it was open: the checks run after the prompt has
// returned, when the box itself may be gone.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

Seen Look(QMessageBox* box) {
    Seen seen{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    // A box without a default button leaves the field at NoButton, so a missing default shows up
    // as a failed comparison and not as a null pointer used.
    if (QAbstractButton* button = box->defaultButton()) {
        seen.defaultButton = box->standardButton(button);
    }
    return seen;
}

class QtPromptsTest : public ::testing::Test {
  protected:
    // Declared before `prompts`, which keeps its address: members are destroyed in reverse order,
    // so the window outlives the prompts.
    QWidget window;
    QtPrompts prompts{&window};
};

TEST_F(QtPromptsTest, InformIsAnOkBoxWithTheInformationIcon) {
    Seen seen;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        seen = Look(box);
        // The click also closes the box; without it Inform() would not return.
        box->button(QMessageBox::Ok)->click();
    });
    prompts.Inform("Quillfen - Under Construction", "Not yet Enabled");
    EXPECT_EQ(seen.title, "Quillfen - Under Construction");
    EXPECT_EQ(seen.text, "Not yet Enabled");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

TEST_F(QtPromptsTest, AskYesNoShowsTheIconAndDefaultAndReportsTheAnswer) {
    // One way of answering: what is asked for, what the user does, then the icon and default the
    // box must show and the answer it must give.
    struct Case {
        MessageIcon icon;
        bool yesIsDefault;
        std::function<void(QMessageBox*)> answer;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButton shownDefault;
        bool result;
    };
    // The button is captured by value, because the returned function runs long after this call has
    // ended.
    const auto click = [](QMessageBox::StandardButton which) {
        return [which](QMessageBox* box) { box->button(which)->click(); };
    };
    const auto key = [](Qt::Key which) {
        return [which](QMessageBox* box) { QTest::keyClick(box, which); };
    };
    // Return takes the default, so it gives true in the row where Yes is the default and false in
    // the row where No is. Escape gives false even where Yes is the default: leaving the box must
    // never count as consent.
    const Case cases[] = {
        {MessageIcon::Question, true, click(QMessageBox::Yes), QMessageBox::Question,
         QMessageBox::Yes, true},
        {MessageIcon::Question, true, click(QMessageBox::No), QMessageBox::Question,
         QMessageBox::Yes, false},
        {MessageIcon::Information, false, click(QMessageBox::Yes), QMessageBox::Information,
         QMessageBox::No, true},
        {MessageIcon::Question, true, key(Qt::Key_Return), QMessageBox::Question, QMessageBox::Yes,
         true},
        {MessageIcon::Information, false, key(Qt::Key_Return), QMessageBox::Information,
         QMessageBox::No, false},
        {MessageIcon::Question, true, key(Qt::Key_Escape), QMessageBox::Question, QMessageBox::Yes,
         false},
    };
    for (const Case& c : cases) {
        Seen seen;
        // Capturing by reference is sound here, as the script runs while AskYesNo() is still
        // waiting, with `seen` and `c` alive.
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            seen = Look(box);
            c.answer(box);
        });
        const bool yes = prompts.AskYesNo("Quillfen", "Do you want to save the current document?",
                                          c.icon, c.yesIsDefault);
        EXPECT_EQ(yes, c.result);
        EXPECT_EQ(seen.title, "Quillfen");
        EXPECT_EQ(seen.text, "Do you want to save the current document?");
        EXPECT_EQ(seen.icon, c.shownIcon);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(seen.defaultButton, c.shownDefault);
    }
}

TEST_F(QtPromptsTest, AskYesNoCancelDefaultsToYesAndEscapeCancels) {
    // Three of the ways lead to Cancel: its button, Escape, and closing the window. None of them
    // may come back as No, which a caller could take as leave to drop the changes.
    const std::pair<std::function<void(QMessageBox*)>, Answer> cases[] = {
        {[](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, Answer::Yes},
        {[](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, Answer::No},
        {[](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }, Answer::Cancel},
        {[](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, Answer::Yes},
        {[](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, Answer::Cancel},
        {[](QMessageBox* box) { box->close(); }, Answer::Cancel},
    };
    for (const auto& [answer, expected] : cases) {
        Seen seen;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            seen = Look(box);
            answer(box);
        });
        EXPECT_EQ(prompts.AskYesNoCancel("Quillfen", "Do you want to save the current document?",
                                         MessageIcon::Question),
                  expected);
        EXPECT_EQ(seen.title, "Quillfen");
        EXPECT_EQ(seen.text, "Do you want to save the current document?");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
    }
}

TEST_F(QtPromptsTest, AskChoiceNamesItsButtonsAndEscapeTakesTheSecond) {
    // A row is answered either by a button or by a key. Rows with a caption carry Key_unknown,
    // which is not sent, because the script returns once it has clicked.
    struct Case {
        const char* pressed;  // a button's caption, or empty for a key
        Qt::Key key;
        bool result;
    };
    const Case cases[] = {
        {"Overwrite", Qt::Key_unknown, true},
        {"Cancel", Qt::Key_unknown, false},
        {"", Qt::Key_Return, true},
        {"", Qt::Key_Escape, false},
    };
    for (const Case& c : cases) {
        QStringList captions;
        QString defaultCaption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons()) {
                captions << button->text();
            }
            // A null default is turned into an empty caption, so the comparison below fails with a
            // message instead of crashing the test.
            defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                // For the key rows no caption matches, the loop runs out, and the key is sent to
                // the box as a whole.
                if (button->text() == c.pressed) {
                    button->click();
                    return;
                }
            }
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(prompts.AskChoice("Quillfen - File Changed", "a.html was changed",
                                    MessageIcon::Warning, "Overwrite", "Cancel"),
                  c.result)
            << c.pressed << c.key;
        // Sorted because the order of the buttons in the box is not what is tested; which buttons
        // there are is.
        captions.sort();
        EXPECT_EQ(captions, QStringList({"Cancel", "Overwrite"}));
        EXPECT_EQ(defaultCaption, "Overwrite");
        EXPECT_EQ(icon, QMessageBox::Warning);
    }
}

// What a file dialog showed when it came up.
struct DialogSeen {
    QString title;
    QString fileName;
    QString filterShown;
    QStringList filters;
    QString directory;
    // Starts as true so that a DialogSeen nobody filled in fails the check for Qt's own dialog.
    bool native = true;
};

// Finds the fields by the object names Qt gives them in its own dialog, which a native one would
// not offer. Texts in angle brackets stand in for a field not found, so the mismatch can be read
// in the test's output.
DialogSeen Look(QFileDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    // The values are matched to the members of DialogSeen by position; a member added or moved
    // there has to be followed here.
    return {dialog->windowTitle(),
            name ? name->text() : QString("<no name field>"),
            types ? types->currentText() : QString("<no filter list>"),
            dialog->nameFilters(),
            dialog->directory().absolutePath(),
            !dialog->testOption(QFileDialog::DontUseNativeDialog)};
}

// Types a name and confirms it. accept() is protected in QFileDialog, so it is called by name
// through the meta-object. The call is direct on this thread: a question or warning it opens has
// to be answered before Choose() returns, so the script for that box must be set up beforehand.
void Choose(QFileDialog* dialog, const QString& name) {
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
    // What the dialog's Save or Open button does.
    QMetaObject::invokeMethod(dialog, "accept");
}

class FileDialogTest : public QtPromptsTest {
  protected:
    FileDialogTest() : dir(QString::fromStdString(MakeTempDir())) {}
    // The full path of a name in the test's folder, as the bytes the prompts take and give.
    std::string In(const QString& name) const { return (dir + "/" + name).toStdString(); }
    QString dir;
};

TEST_F(FileDialogTest, SaveDialogIsSetUpAndAddsTheDefaultExtension) {
    DialogSeen seen;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        seen = Look(dialog);
        Choose(dialog, "page");
    });
    const auto chosen = prompts.SaveFileName("Save HTML File", In("old.htm"));
    EXPECT_EQ(seen.title, "Save HTML File");
    EXPECT_EQ(seen.fileName, "old.htm");
    EXPECT_EQ(seen.directory, dir);
    EXPECT_EQ(seen.filterShown, "Hypertext (*.htm)");
    EXPECT_EQ(seen.filters, (QStringList{"Hypertext (*.htm) (*.htm *.html)", "All files (*)"}));
    EXPECT_FALSE(seen.native);
    ASSERT_TRUE(chosen.has_value());
    // The bare name "page" gains .html, though the filter on show reads *.htm. The old name's .htm
    // is not carried over either.
    EXPECT_EQ(*chosen, In("page.html"));
}

TEST_F(FileDialogTest, FilterListsHtmAndHtmlFilesThenAllFiles) {
    for (const char* name : {"a.htm", "b.html", "c.txt", "d.htmx"}) {
        WriteAll(In(name), "x");
    }
    QStringList pages;
    QStringList all;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex root = model->index(dir);
        // The model filters by name; disabled entries would still be listed.
        const auto listed = [&](int atLeast) {
            // The file system model reads folders in the background, so the rows are waited for
            // before they are listed.
            EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) >= atLeast; }));
            QStringList names;
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex index = model->index(row, 0, root);
                // An entry that the filter turns down may stay in the model as a disabled row;
                // counting rows alone would take it for a listed file.
                if (model->flags(index) & Qt::ItemIsEnabled) {
                    names << model->fileName(index);
                }
            }
            names.sort();
            return names;
        };
        pages = listed(2);
        dialog->selectNameFilter("All files (*)");
        // Waits for four enabled names, not just four rows: the rows may all be there already
        // while the new filter has yet to enable them.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed(2).size() == 4; }));
        all = listed(4);
        dialog->reject();
    });
    EXPECT_FALSE(prompts.OpenFileName("Open HTML File", In("")).has_value());
    EXPECT_EQ(pages, (QStringList{"a.htm", "b.html"}));
    EXPECT_EQ(all, (QStringList{"a.htm", "b.html", "c.txt", "d.htmx"}));
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAnExistingFile) {
    WriteAll(In("there.html"), "old");
    QString question;
    int asked = 0;
    const auto answer = [&](QMessageBox::StandardButton button) {
        // `button` is a parameter of the outer function and is gone when the box appears, so it is
        // copied; the counter and the question belong to the test and are shared.
        return [&, button](QMessageBox* box) {
            ++asked;
            question = box->text();
            box->button(button)->click();
        };
    };
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(dir);
        // Set up before Choose(), which does not return until the question is answered. No leaves
        // the file dialog open for the second try; Yes closes it, which makes two questions in
        // all.
        WhenShown<QMessageBox>(answer(QMessageBox::No));
        Choose(dialog, "there.html");
        EXPECT_TRUE(dialog->isVisible()) << "refused to replace: the dialog stays";
        WhenShown<QMessageBox>(answer(QMessageBox::Yes));
        Choose(dialog, "there.html");
    });
    const auto chosen = prompts.SaveFileName("Save HTML File", "");
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(question.contains("there.html")) << question.toStdString();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, In("there.html"));
    EXPECT_EQ(ReadAll(In("there.html")), "old") << "choosing a name writes nothing";
}

TEST_F(FileDialogTest, OpenAcceptsOnlyAnExistingFile) {
    WriteAll(In("real.htm"), "<HTML>");
    int warned = 0;
    DialogSeen seen;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        seen = Look(dialog);
        dialog->setDirectory(dir);
        // A single script is enough: the missing name raises one warning, and the real one is
        // accepted without any, as the count of 1 below confirms.
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            ++warned;
            box->accept();
        });
        Choose(dialog, "missing.htm");
        EXPECT_TRUE(dialog->isVisible()) << "a missing file is not accepted";
        Choose(dialog, "real.htm");
    });
    const auto chosen = prompts.OpenFileName("Open HTML File", "New Document.html");
    EXPECT_EQ(seen.title, "Open HTML File");
    EXPECT_EQ(seen.fileName, "New Document.html");
    EXPECT_EQ(seen.filterShown, "Hypertext (*.htm)");
    EXPECT_EQ(warned, 1);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, In("real.htm"));
}

// Qt lists a name that is not UTF-8 with U+FFFD in it; choosing it gives
// back the bytes of the file on disk, in both dialogs.
TEST_F(FileDialogTest, ANameThatIsNotUtf8ComesBackAsItsOwnBytes) {
    // The byte E9 is added after In() has made a std::string, so it never passes through QString,
    // which would replace it.
    const std::string odd = In("caf") + "\xe9.htm";
    WriteAll(odd, "<HTML>");
    // One character stands for the one odd byte, but in UTF-8 it takes three: turning this text
    // straight back would give a name of 10 bytes, where the file's has 8.
    const QString shown = QString("caf") + QChar(0xFFFD) + ".htm";
    for (const bool save : {false, true}) {
        QString started;
        QString asked;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            started = Look(dialog).fileName;
            if (save) {
                // Only saving asks, since the file is already there; opening it brings up no box
                // to answer.
                WhenShown<QMessageBox>([&asked](QMessageBox* box) {
                    asked = box->text();
                    box->button(QMessageBox::Yes)->click();
                });
            }
            Choose(dialog, shown);
        });
        const auto chosen = save ? prompts.SaveFileName("Save HTML File", odd)
                                 : prompts.OpenFileName("Open HTML File", odd);
        EXPECT_EQ(started, shown);
        // Compares bytes, so a name that merely looks the same in the dialog does not pass.
        EXPECT_EQ(chosen, odd) << (save ? "save" : "open");
        EXPECT_EQ(asked, save ? shown + " already exists.\nDo you want to replace it?" : "");
    }
    std::filesystem::remove(odd);
}

TEST_F(FileDialogTest, CancellingGivesNoName) {
    // Both dialogs must report a cancel as no value at all, and not hand back the name they
    // started with.
    for (const bool save : {true, false}) {
        WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        const auto chosen = save ? prompts.SaveFileName("Save HTML File", In("x.htm"))
                                 : prompts.OpenFileName("Open HTML File", In("x.htm"));
        EXPECT_FALSE(chosen.has_value()) << (save ? "save" : "open");
    }
}

TEST_F(QtPromptsTest, ColourChooserStartsFromTheColourAndGivesHexDigits) {
    struct Case {
        const char* initial;
        QColor shown;
    };
    // A hex value and a colour name are both understood; a text that is no colour starts the
    // chooser at white instead of failing.
    for (const Case& c : {Case{"#FF8000", QColor(255, 128, 0)}, Case{"navy", QColor(0, 0, 128)},
                          Case{"no colour", QColor(Qt::white)}, Case{"", QColor(Qt::white)}}) {
        QColor seen;
        QString title;
        WhenShown<QColorDialog>([&](QColorDialog* dialog) {
            seen = dialog->currentColor();
            title = dialog->windowTitle();
            // Differs from all the starting colours, so the result must come from the dialog. 1, 2
            // and 255 become 01, 02 and ff: two lower-case digits each, with the leading zeros
            // kept.
            dialog->setCurrentColor(QColor(1, 2, 255));
            dialog->accept();
        });
        EXPECT_EQ(prompts.ChooseColour("Quillfen - Background", c.initial), "#0102ff");
        EXPECT_EQ(seen, c.shown) << c.initial;
        EXPECT_EQ(title, "Quillfen - Background");
    }
    WhenShown<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
    // Cancelled, the chooser gives no value, even though it was started from a valid colour.
    EXPECT_EQ(prompts.ChooseColour("Quillfen - Background", "red"), std::nullopt);
}

TEST_F(FileDialogTest, ChooseFolderStartsWhereAskedAndGivesTheFolder) {
    // Makes both levels: the dialog starts in `site`, and `sub` is the folder chosen.
    QDir(dir).mkpath("site/sub");
    DialogSeen seen;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        seen = Look(dialog);
        // In this mode the dialog accepts an existing folder as its answer, where the open dialog
        // wants a file.
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        Choose(dialog, dir + "/site/sub");
    });
    const auto chosen = prompts.ChooseFolder("Quillfen - Update Site", In("site"));
    EXPECT_EQ(seen.title, "Quillfen - Update Site");
    EXPECT_EQ(seen.directory, dir + "/site");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, In("site/sub"));

    WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(prompts.ChooseFolder("Quillfen - Update Site", In("site")).has_value());
}

}  // namespace
}  // namespace quillfen::testing
