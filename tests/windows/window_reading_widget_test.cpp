// How each window reads to a keyboard user and to assistive technology: the
// order the Tab key visits its controls in, and the name every field gives.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/text_buffer.h"
#include "core/title_store.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "support/modal_script.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"
#include "ui/twips.h"
#include "windows/anchor_dialog.h"
#include "windows/deflist_dialog.h"
#include "windows/docset_dialog.h"
#include "windows/find_window.h"
#include "windows/form_dialog.h"
#include "windows/image_dialog.h"
#include "windows/info_dialog.h"
#include "windows/newpage_dialog.h"
#include "windows/numlist_dialog.h"
#include "windows/options_dialog.h"
#include "windows/table_dialog.h"

namespace quillfen::testing {
namespace {

// What the windows need, made fresh for every case.
struct Host {
    // Puts the caret between two letters, as the windows that insert text at the caret will find
    // it. `paths` may use `dir` here because `dir` is declared, and so built, before it.
    Host() : dir(MakeTempDir()), paths{dir + "/config/quillfen/html.cfg", dir + "/html.cfg"} {
        buffer.SetText("ab");
        EXPECT_TRUE(buffer.SetSelStart(1));
    }

    TextBuffer buffer;
    Settings settings;
    ScriptedPrompts prompts;
    TwipsScale scale;
    TitleStore title;
    std::string dir;
    SettingsPaths paths;
    // Declared last, after the buffer it is built on.
    InfoBuilder info{nullptr, buffer};
};

using Script = std::function<void(QWidget&)>;

// Runs the script on a modal window once it is up and active, then closes it.
void Modal(const std::function<void()>& show, const Script& script) {
    // reject() comes after the script, so the script must leave the window open. It ends the modal
    // call inside `show`, which would otherwise not return.
    DriveModal(show, [&](QDialog& dialog) {
        script(dialog);
        dialog.reject();
    });
}

// Shows a window that is not modal, runs the script on it, then hides it.
void Modeless(QWidget& window, const std::function<void()>& show, const Script& script) {
    // Here show() returns at once, so the window has to be waited for before keys are sent. If it
    // does not become active, ASSERT_TRUE leaves this helper and the script does not run.
    show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    script(window);
    window.hide();
}

// One window in one state with what it should read like. `open` shows the window and runs the
// script it is given while the window exists, `prepare` goes first inside that script, and `stops`
// and `names` are the expected results.
struct WindowCase {
    const char* window;
    std::function<void(Host&, const Script&)> open;
    Script prepare;  // brings the window into the state the case is about
    // Object names in Tab order, beginning with the control that has the focus once `prepare` is
    // done. A group of radio buttons appears as one stop, its checked button, because the arrow
    // keys move within the group.
    QStringList stops;
    // Each field by object name ("<control> list" for a combined control's
    // list) and the name assistive technology reads for it.
    std::vector<std::pair<const char*, const char*>> names;

    friend void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.window; }
};

// For windows tested just as they open.
void Nothing(QWidget&) {}

// One row and one column more than the 4 by 3 boxes in view. The grid fills the view in both
// directions, so all twelve boxes and both scroll bars are enabled and take part in the Tab order.
void CreateFiveByFour(QWidget& window) {
    window.findChild<QLineEdit*>("Text13")->setText("5");
    window.findChild<QLineEdit*>("Text14")->setText("4");
    window.findChild<QAbstractButton*>("Command1")->click();
}

// Some windows appear twice because a choice in them changes their fields or labels: Link and
// Anchor are one window, and so are Form and Form Menu. When a control is added or moved in a
// window, its `stops` entry must follow, and a new field needs a label that names it.
const WindowCase kWindows[] = {
    {"Heading",
     [](Host& host, const Script& script) { Modal([&] { host.info.ShowHeading(); }, script); },
     Nothing,
     {"Text1", "None", "Check1", "VScroll1", "Command1", "Command2"},
     {{"Text1", "Enter a Heading"}}},
    {"Paragraph",
     [](Host& host, const Script& script) { Modal([&] { host.info.ShowParagraph(); }, script); },
     Nothing,
     {"Text2", "None", "Check1", "Command1", "Command2"},
     {{"Text2", "Enter a Paragraph"}}},
    {"Normal List",
     [](Host& host, const Script& script) {
         // A combined control counts as two stops, its edit field and then its list, and the two
         // need different names.
         Modal([&] { ShowNormalList(nullptr, host.buffer); }, script);
     },
     Nothing,
     {"Combo1", "Combo1 list", "Command1", "Command2", "Command5", "Command6", "Bulleted",
      "Command3", "Command4"},
     {{"Combo1", "Item"}, {"Combo1 list", "Item list"}}},
    {"Definition List",
     [](Host& host, const Script& script) {
         Modal([&] { ShowDefinitionList(nullptr, host.buffer); }, script);
     },
     Nothing,
     {"Term", "Term list", "Definition", "Definition list", "Command2", "Command3", "Command4",
      "Command5", "Command9", "Command1"},
     {{"Term", "Term"},
      {"Term list", "Term list"},
      {"Definition", "Definition"},
      {"Definition list", "Definition list"}}},
    {"Link",
     [](Host& host, const Script& script) {
         Modal([&] { ShowLinkAnchor(nullptr, host.buffer, host.prompts); }, script);
     },
     Nothing,
     {"Text1", "Command1", "Text2", "Relative", "Command2", "Command3", "Link"},
     {{"Text1", "Enter the location to"}, {"Text2", "Enter a description of the link"}}},
    {"Anchor",
     [](Host& host, const Script& script) {
         // Opens the same window as the Link case; `prepare` makes the difference.
         Modal([&] { ShowLinkAnchor(nullptr, host.buffer, host.prompts); }, script);
     },
     [](QWidget& window) {
         window.findChild<QRadioButton*>("Anchor")->click();
         // The click on the radio button comes first and may take the focus, so it is put back on
         // the first field, where the expected order begins.
         window.findChild<QLineEdit*>("Text1")->setFocus();
     },
     {"Text1", "Command1", "Text2", "Internal", "Command2", "Command3", "Anchor"},
     {{"Text1", "Enter the name of the"}, {"Text2", "Enter text to anchor to"}}},
    {"Create New Page",
     [](Host& host, const Script& script) {
         Modal([&] { ShowNewPage(nullptr, host.buffer); }, script);
     },
     Nothing,
     {"NewTitle", "NewText", "Command2", "Command1"},
     {{"NewTitle", "Enter a Title for the Page"},
      {"NewText",
       "Enter the Text of the Page (Use \"Enter\" key to separate paragraphs.  You can add "
       "Headings, Separators, Images, Links, Tables and Other Effects Later)"}}},
    {"Image",
     [](Host& host, const Script& script) {
         Modal([&] { ShowImageBuilder(nullptr, host.buffer, host.settings, host.prompts); },
               script);
     },
     Nothing,
     {"Text1", "Command1", "Text2", "Text3", "Text4", "NoBrChk", "Command2", "Command3"},
     {{"Text1", "Enter path and name of the Image"},
      {"Text2", "Enter a brief description"},
      {"Text3", "Height"},
      {"Text4", "Width"}}},
    {"Table",
     [](Host& host, const Script& script) {
         // Text13 and Text14 are missing from the stops because Create disables them, but they are
         // still on view and must keep their names. The box names give the grid position: Text5 is
         // the second box of the second row, Text12 the third of the fourth.
         Modal([&] { ShowTableBuilder(nullptr, host.buffer, host.prompts, host.scale); }, script);
     },
     CreateFiveByFour,
     {"TblCaption", "Text1",      "Text2",      "Text3",  "Text4",    "Text5",   "Text6",
      "Text7",      "Text8",      "Text9",      "Text10", "Text11",   "Text12",  "VScroll1",
      "HScroll1",   "ColHeading", "RowHeading", "Border", "Command2", "Command3"},
     {{"Text13", "Rows"},
      {"Text14", "Columns"},
      {"TblCaption", "Table Caption ( blank for none )"},
      {"Text1", "Row 1, column 1"},
      {"Text5", "Row 2, column 2"},
      {"Text12", "Row 4, column 3"}}},
    {"Form",
     [](Host& host, const Script& script) {
         Modal([&] { ShowFormBuilder(nullptr, host.buffer); }, script);
     },
     Nothing,
     {"actionField", "postOption", "kindChoice", "labelField", "nameField", "valueField",
      "sizeField", "maxLengthField", "addButton", "controlsList", "removeButton", "upButton",
      "downButton", "okButton", "cancelButton"},
     {{"actionField", "Action"},
      {"labelField", "Label"},
      {"nameField", "Name"},
      {"valueField", "Initial Value"},
      {"sizeField", "Size"},
      {"maxLengthField", "Maximum Length"},
      {"controlsList", "Controls"}}},
    {"Form Menu",
     [](Host& host, const Script& script) {
         Modal([&] { ShowFormBuilder(nullptr, host.buffer); }, script);
     },
     [](QWidget& window) {
         auto* kind = window.findChild<QComboBox*>("kindChoice");
         // The kind is found by its text, so the order of the choices does not matter. Choosing
         // Menu puts the choices in place of the initial value, size and maximum length fields, as
         // the two lists of stops show.
         kind->setCurrentIndex(kind->findText(QStringLiteral("Menu")));
         window.findChild<QLineEdit*>("actionField")->setFocus();
     },
     {"actionField", "postOption", "kindChoice", "labelField", "nameField", "choicesCombo",
      "choicesCombo list", "addChoiceButton", "removeChoiceButton", "multipleBox", "addButton",
      "controlsList", "removeButton", "upButton", "downButton", "okButton", "cancelButton"},
     {{"choicesCombo", "Choices"}, {"choicesCombo list", "Choices list"}}},
    {"Options",
     [](Host& host, const Script& script) {
         // A local object is enough because Modeless() runs the script and hides the window before
         // it returns.
         HTML_Options window(host.settings, host.paths, host.prompts);
         Modeless(
             window, [&] { window.show(); }, script);
     },
     Nothing,
     {"Author", "ScanChk", "ToolsChk", "SplashChk", "UpAddrChk", "SaveSetChk", "Email", "TitleChk",
      "AuthorChk", "EmailChk", "RDateChk", "Command1", "Command3"},
     {{"Author", "Author"}, {"Email", "Email Address"}}},
    {"Document Settings",
     [](Host& host, const Script& script) {
         // The object is built first and then shown through its own modal call; it lives until
         // that call has ended.
         HTML_DocSet window(host.title, host.buffer, host.settings, host.prompts, [] {});
         Modal([&] { window.ShowDocumentSettings(); }, script);
     },
     Nothing,
     {"Title1", "Background", "colourButton", "address1", "Command3"},
     {{"Title1", "Title"}, {"Background", "Background"}, {"address1", "Current Address Line"}}},
};

// The field the case names: a control, or the list of a combined control.
QWidget* Field(const QWidget& window, const QString& name) {
    // The suffix is five characters long, so "Combo1 list" is cut to "Combo1", and the list is
    // then looked up by type inside that control.
    const bool list = name.endsWith(QStringLiteral(" list"));
    auto* control = window.findChild<QWidget*>(list ? name.chopped(5) : name);
    if (control == nullptr) {
        ADD_FAILURE() << "no control " << name.toStdString();
        return nullptr;
    }
    if (list) {
        return control->findChild<QListWidget*>();
    }
    // A combined control passes its focus on to an inner edit field, and that inner field is what
    // gets read out. A plain control has no proxy and stands for itself.
    return control->focusProxy() != nullptr ? control->focusProxy() : control;
}

// Without an accessible interface the result is an empty string, which fails both the comparison
// with an expected name and the check for unnamed fields.
QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

class WindowReadingTest : public ::testing::TestWithParam<WindowCase> {
  protected:
    // Runs the case's preparation and the test's script in one session of the window, so the
    // script starts from the prepared state. The host is new for each test, so nothing typed in
    // one reaches another.
    void Open(const Script& script) {
        GetParam().open(host_, [&](QWidget& window) {
            GetParam().prepare(window);
            script(window);
        });
    }

    Host host_;
};

TEST_P(WindowReadingTest, TabVisitsTheControlsInReadingOrderAndShiftTabGoesBack) {
    Open([](QWidget&) {
        const QStringList& stops = GetParam().stops;
        EXPECT_EQ(TabStops().join(' ').toStdString(), stops.join(' ').toStdString());
        // Expects the forward walk to have come full circle to the first stop. With stops A B C,
        // two steps back visit C and then B and build "B C A"; moving the last name to the front
        // gives "A B C", which can be compared directly.
        QStringList back{Focused()};
        for (qsizetype i = 1; i < stops.size(); ++i) {
            // Qt reports Shift+Tab as its own Backtab key with the Shift modifier, so that is what
            // is sent.
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            back.prepend(Focused());
        }
        back.prepend(back.takeLast());
        EXPECT_EQ(back.join(' ').toStdString(), stops.join(' ').toStdString());
    });
}

TEST_P(WindowReadingTest, EveryFieldIsNamedByItsLabel) {
    Open([](QWidget& window) {
        for (const auto& [field, name] : GetParam().names) {
            EXPECT_EQ(AccessibleName(Field(window, QString::fromLatin1(field))).toStdString(), name)
                << field;
        }
        // No field goes without a name, nor borrows the window's or a frame's.
        QStringList borrowed{window.windowTitle()};
        // A field without a label of its own may be given the title of the frame or window around
        // it, which would not tell the user which field it is; those titles are collected to be
        // ruled out.
        for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
            borrowed.append(frame->title());
        }
        std::vector<QWidget*> fields;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // Skips controls hidden inside the window, such as the form fields that belong to
            // another kind. The question is asked relative to the window, so the window's own
            // state does not matter.
            if (!widget->isVisibleTo(&window)) {
                continue;
            }
            // Covers the kinds a user types into or picks from. The search goes through all
            // levels, so the edit fields and lists inside combined controls are checked too, even
            // where `names` does not mention them.
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                qobject_cast<QListWidget*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) {
                fields.push_back(widget);
            }
        }
        for (QWidget* field : fields) {
            const QString name = AccessibleName(field);
            // The parent's name is added to place an inner field within its combined control. A
            // parent exists because findChildren() returns descendants of the window, not the
            // window itself.
            const std::string where = field->objectName().toStdString() + " in " +
                                      field->parentWidget()->objectName().toStdString();
            EXPECT_FALSE(name.isEmpty()) << where;
            EXPECT_FALSE(borrowed.contains(name)) << where << " is named " << name.toStdString();
        }
    });
}

// The name of a parameterized test may not hold spaces, so "Create New Page" becomes
// "CreateNewPage". Two windows whose names differ only in what is dropped would clash.
INSTANTIATE_TEST_SUITE_P(Windows, WindowReadingTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             std::string name;
                             for (const char* c = info.param.window; *c != '\0'; ++c) {
                                 // The cast is needed because isalnum() is undefined for negative
                                 // values, which a plain char can have.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace quillfen::testing
