/*
 * Drives the form builder window with key presses and clicks, then compares the markup it leaves
 * in a TextBuffer. The fixture supplies a two-letter page with the caret in the middle, no focus,
 * and a counter of selection changes. DriveModal takes two callables, one that opens the modal
 * window and one that acts on it while it is open; the checks on the buffer come after that call.
 * The tests cover composing controls, the tab order of each kind, editing the list of controls,
 * cancelling, and a form with no controls.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "windows/form_dialog.h"
#include "windows/list_widgets.h"

namespace quillfen::testing {
namespace {

class FormWindowTest : public ::testing::Test {
  protected:
    // The caret sits between the two letters, so inserted markup shows up between a and b. The
    // callback is attached after the caret is placed, so that move is not counted. The focus is
    // dropped last, which lets a later HasFocus() check show that closing the window gave it back.
    FormWindowTest() {
        buffer.SetText("ab");
        EXPECT_TRUE(buffer.SetSelStart(1));
        buffer.OnSelChange([this] { ++selChanges; });
        buffer.LoseFocus();
    }

    // findText() matches the whole caption, case included, and gives -1 when nothing matches,
    // which would clear the choice. The caption must be spelled as the window shows it.
    static void PickKind(QDialog& dialog, const char* caption) {
        auto* kind = Find<QComboBox>(dialog, "kindChoice");
        kind->setCurrentIndex(kind->findText(QString::fromLatin1(caption)));
    }

    // Reads the rows from top to bottom, so comparing the result checks the order as well as the
    // captions.
    static QStringList Controls(QDialog& dialog) {
        QStringList rows;
        const auto* list = Find<QListWidget>(dialog, "controlsList");
        for (int row = 0; row < list->count(); ++row) {
            rows.append(list->item(row)->text());
        }
        return rows;
    }

    TextBuffer buffer;
    int selChanges = 0;
};

TEST_F(FormWindowTest, AFormFromTheKeyboardGoesInWithThePagesLineEnds) {
    // The caret at 2 is just before the b. With the format set to LF the form must come out with
    // bare line feeds, unlike the \r\n expected in the tests that leave the format alone.
    buffer.SetText("a\nb");
    PageFormat format = buffer.Format();
    format.lineEnd = LineEnd::Lf;
    buffer.SetFormat(format);
    EXPECT_TRUE(buffer.SetSelStart(2));
    // Drops whatever the setup above has counted, so that only the window's own changes remain.
    selChanges = 0;
    DriveModal([&] { ShowFormBuilder(nullptr, buffer); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Quillfen - Form");
                   EXPECT_EQ(Focused(), "actionField");
                   Type("/cgi-bin/join?list=\"a\"&b");
                   // A radio group is entered at its checked button, so Tab lands on postOption.
                   // The arrow key then moves the check to GET, which the METHOD in the result
                   // confirms.
                   Press(Qt::Key_Tab);
                   EXPECT_EQ(Focused(), "postOption");
                   Press(Qt::Key_Left);
                   EXPECT_EQ(Focused(), "getOption");
                   Press(Qt::Key_Tab);
                   EXPECT_EQ(Focused(), "kindChoice");
                   // One Tab before each text walks labelField, nameField, valueField, sizeField
                   // and maxLengthField in turn, so the last text, 40, becomes MAXLENGTH.
                   for (const char* text : {"Name:", "user", "you", "20", "40"}) {
                       Press(Qt::Key_Tab);
                       Type(text);
                   }
                   EXPECT_EQ(Focused(), "maxLengthField");
                   Press(Qt::Key_Return);  // Add, the default button
                   // A row reads kind, colon, name. Adding clears the name for the next control
                   // but leaves the focus where Enter was pressed.
                   EXPECT_EQ(Controls(dialog), QStringList({"Text Field: user"}));
                   EXPECT_EQ(Find<QLineEdit>(dialog, "nameField")->text(), "");
                   EXPECT_EQ(Focused(), "maxLengthField");

                   PickKind(dialog, "Menu");
                   Find<QWidget>(dialog, "choicesCombo")->setFocus();
                   for (const char* choice : {"Red", "Green", "<Blue>"}) {
                       Type(choice);
                       Press(Qt::Key_Return);  // adds the choice, not the control
                   }
                   // Still 1, the text field from before: Enter in the choices field must not add
                   // the unfinished menu.
                   EXPECT_EQ(Controls(dialog).size(), 1);
                   EXPECT_EQ(ListOf(dialog, "choicesCombo").items,
                             QStringList({"Red", "Green", "<Blue>"}));
                   // Rows count from 0, so this selects Green, the choice written as OPTION
                   // SELECTED.
                   ClickItem(dialog, "choicesCombo", 1);
                   Find<QCheckBox>(dialog, "multipleBox")->setChecked(true);
                   Find<QLineEdit>(dialog, "nameField")->setText("colour");
                   PressMnemonic(dialog, Qt::Key_O);  // the menu being composed goes in last
               });
    // In the action, quotes and the ampersand come out as entities, while the angle brackets round
    // Blue are expected just as typed.
    const std::string form =
        "<FORM ACTION=\"/cgi-bin/join?list=&quot;a&quot;&amp;b\" METHOD=\"GET\">\n"
        "Name: <INPUT TYPE=\"TEXT\" NAME=\"user\" SIZE=\"20\" MAXLENGTH=\"40\" "
        "VALUE=\"you\"><BR>\n"
        "<SELECT NAME=\"colour\" MULTIPLE>\n    <OPTION>Red\n    <OPTION SELECTED>Green\n"
        "    <OPTION><Blue>\n</SELECT><BR>\n"
        "</FORM>\n";
    EXPECT_EQ(buffer.Text(), "a\n" + form + "b");
    // The form starts at offset 2, so the caret must stand right after its last line feed, before
    // the b.
    EXPECT_EQ(buffer.SelStart(), 2 + static_cast<Pos>(form.size()));
    EXPECT_EQ(selChanges, 1) << "the form goes in with one insert";
    EXPECT_TRUE(buffer.HasFocus());
}

TEST_F(FormWindowTest, EveryKindShowsItsFieldsInTabOrderEachWithItsName) {
    // These stops are the same for every kind; only the part between head and tail changes. The
    // unchecked getOption is absent because a radio group is a single tab stop.
    const QStringList head{"actionField", "postOption", "kindChoice", "labelField", "nameField"};
    const QStringList tail{"addButton",  "controlsList", "removeButton", "upButton",
                           "downButton", "okButton",     "cancelButton"};
    // fields holds the stops that belong to the kind, in tab order. valuePrompt is the expected
    // label of valueField and is empty for Text Area and Menu, which do not use that field.
    struct KindCase {
        const char* caption;
        QStringList fields;
        QString valuePrompt;
    };
    const KindCase cases[] = {
        {"Text Field", {"valueField", "sizeField", "maxLengthField"}, "Initial Value"},
        {"Password", {"valueField", "sizeField", "maxLengthField"}, "Initial Value"},
        {"Text Area", {"rowsField", "columnsField", "textField"}, ""},
        {"Check Box", {"valueField", "checkedBox"}, "Value"},
        {"Radio Button", {"valueField", "checkedBox"}, "Value"},
        {"Menu",
         {"choicesCombo", "choicesCombo list", "addChoiceButton", "removeChoiceButton",
          "multipleBox"},
         ""},
        {"Hidden", {"valueField"}, "Value"},
        {"Submit", {"valueField"}, "Caption"},
        {"Reset", {"valueField"}, "Caption"},
    };
    DriveModal([&] { ShowFormBuilder(nullptr, buffer); },
               [&](QDialog& dialog) {
                   for (const KindCase& c : cases) {
                       PickKind(dialog, c.caption);
                       // The expected order begins at actionField, so the focus goes there before
                       // the stops are collected.
                       Find<QWidget>(dialog, "actionField")->setFocus();
                       EXPECT_EQ(TabStops(), head + c.fields + tail) << c.caption;
                       if (!c.valuePrompt.isEmpty()) {
                           EXPECT_EQ(Find<QLabel>(dialog, "valueLabel")->text(), c.valuePrompt);
                       }
                       // The search goes down through nested widgets, so a list or edit field
                       // inside a combo box needs an accessible name too. Fields hidden for the
                       // current kind are skipped.
                       for (QWidget* field : dialog.findChildren<QWidget*>()) {
                           const bool input = qobject_cast<QLineEdit*>(field) ||
                                              qobject_cast<QPlainTextEdit*>(field) ||
                                              qobject_cast<QComboBox*>(field) ||
                                              qobject_cast<QAbstractButton*>(field) ||
                                              qobject_cast<QListWidget*>(field);
                           if (!input || !field->isVisible()) {
                               continue;
                           }
                           QAccessibleInterface* shown =
                               QAccessible::queryAccessibleInterface(field);
                           // A fatal failure returns from this lambda, so the null pointer is not
                           // used by the next check.
                           ASSERT_NE(shown, nullptr);
                           EXPECT_FALSE(shown->text(QAccessible::Name).isEmpty())
                               << c.caption << ": " << field->objectName().toStdString();
                       }
                       // One valueField serves several kinds, so its accessible name has to change
                       // with the label, for instance from Initial Value to Caption.
                       const auto* value = Find<QLineEdit>(dialog, "valueField");
                       if (value->isVisible()) {
                           EXPECT_EQ(value->accessibleName(), c.valuePrompt);
                       }
                   }
                   dialog.reject();
               });
}

TEST_F(FormWindowTest, ControlsAreRemovedAndReorderedAsListItems) {
    DriveModal(
        [&] { ShowFormBuilder(nullptr, buffer); },
        [&](QDialog& dialog) {
            auto* name = Find<QLineEdit>(dialog, "nameField");
            auto* value = Find<QLineEdit>(dialog, "valueField");
            auto* add = Find<QAbstractButton>(dialog, "addButton");
            PickKind(dialog, "Hidden");
            // Gives rows a, b and c at indexes 0 to 2. Both fields are set in each round, so no
            // round depends on what Add leaves in them.
            for (const char* id : {"a", "b", "c"}) {
                name->setText(QString::fromLatin1(id));
                value->setText(QStringLiteral("1"));
                add->click();
            }
            PickKind(dialog, "Check Box");
            Find<QCheckBox>(dialog, "checkedBox")->setChecked(true);
            add->click();  // nothing but Checked: still a control
            // Adding must reset the box. Otherwise Ok would later find a checked box still being
            // composed and add it as one more control.
            EXPECT_FALSE(Find<QCheckBox>(dialog, "checkedBox")->isChecked());
            auto* list = Find<QListWidget>(dialog, "controlsList");
            // From a, b, c, Check Box with c current, two clicks on Up give c, a, b, Check Box,
            // and the third must change nothing.
            list->setCurrentRow(2);
            Find<QAbstractButton>(dialog, "upButton")->click();
            Find<QAbstractButton>(dialog, "upButton")->click();
            Find<QAbstractButton>(dialog, "upButton")->click();  // already first
            EXPECT_EQ(Controls(dialog),
                      QStringList({"Hidden: c", "Hidden: a", "Hidden: b", "Check Box"}));
            EXPECT_EQ(list->currentRow(), 0);
            // Moves c below a, and the current row follows it from 0 to 1.
            Find<QAbstractButton>(dialog, "downButton")->click();
            EXPECT_EQ(list->currentRow(), 1);
            // Row 3 is the check box. Down cannot move it, the first Remove deletes it, and the
            // second must leave the other three alone.
            list->setCurrentRow(3);
            Find<QAbstractButton>(dialog, "downButton")->click();  // already last
            Find<QAbstractButton>(dialog, "removeButton")->click();
            Find<QAbstractButton>(dialog, "removeButton")->click();  // none selected
            EXPECT_EQ(Controls(dialog), QStringList({"Hidden: a", "Hidden: c", "Hidden: b"}));
            Find<QAbstractButton>(dialog, "okButton")->click();
        });
    // The controls are written in list order, not in the order they were added. The action and
    // method were never touched, so they come out empty and as POST.
    EXPECT_EQ(buffer.Text(),
              "a<FORM ACTION=\"\" METHOD=\"POST\">\r\n"
              "<INPUT TYPE=\"HIDDEN\" NAME=\"a\" VALUE=\"1\">\r\n"
              "<INPUT TYPE=\"HIDDEN\" NAME=\"c\" VALUE=\"1\">\r\n"
              "<INPUT TYPE=\"HIDDEN\" NAME=\"b\" VALUE=\"1\">\r\n"
              "</FORM>\r\nb");
}

TEST_F(FormWindowTest, EscAndCancelInsertNothingAndTheNextUseStartsAfresh) {
    // The second pass is also the fresh start check: it opens after a pass that typed an action,
    // chose GET and picked Submit.
    for (const bool byEsc : {true, false}) {
        DriveModal([&] { ShowFormBuilder(nullptr, buffer); },
                   [&](QDialog& dialog) {
                       EXPECT_TRUE(Controls(dialog).isEmpty());
                       EXPECT_TRUE(Find<QRadioButton>(dialog, "postOption")->isChecked());
                       EXPECT_EQ(Find<QComboBox>(dialog, "kindChoice")->currentText(),
                                 "Text Field");
                       Type("action");
                       Find<QAbstractButton>(dialog, "getOption")->click();
                       PickKind(dialog, "Submit");
                       Find<QAbstractButton>(dialog, "addButton")->click();
                       if (byEsc) {
                           Press(Qt::Key_Escape);
                       } else {
                           PressMnemonic(dialog, Qt::Key_C);
                       }
                   });
        EXPECT_EQ(buffer.Text(), "ab");
        EXPECT_TRUE(buffer.HasFocus());
        // Closing gave the buffer the focus. Dropping it again keeps the same check meaningful in
        // the next pass.
        buffer.LoseFocus();
    }
}

TEST_F(FormWindowTest, OkWithNothingComposedWritesAnEmptyForm) {
    DriveModal([&] { ShowFormBuilder(nullptr, buffer); },
               [&](QDialog& dialog) {
                   PickKind(dialog, "Reset");  // a kind alone is not a control
                   PressMnemonic(dialog, Qt::Key_O);
               });
    // The opening and closing tags are still written, each on its own line, at the caret between a
    // and b.
    EXPECT_EQ(buffer.Text(), "a<FORM ACTION=\"\" METHOD=\"POST\">\r\n</FORM>\r\nb");
}

}  // namespace
}  // namespace quillfen::testing
