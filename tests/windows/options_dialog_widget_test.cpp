/*
 * Checks the Options window against the Settings object it edits and the two files it saves to.
 * The fixture builds the window over fresh settings and paths in a temporary folder, with scripted
 * prompts to catch messages. Edits are expected to reach the settings at once, Reload() carries
 * values the other way, and Save alone touches the files. One table of check boxes ties control,
 * caption and settings field together, so the tests loop over it and compare both ends.
 */
#include "windows/options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string_view>
#include <vector>

#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// Pairs a check box with the settings member behind it. The member pointer lets one loop read or
// write the right field through settings_.*row.field.
struct CheckRow {
    const char* name;
    const char* caption;
    int Settings::*field;
};

// SaveSetChk is fifth and RDateChk ninth here, the same places their numbers take in the saved
// line.
const CheckRow kChecks[] = {
    {"ScanChk", "Give Internet Etiquette Tips", &Settings::ScanChk},
    {"ToolsChk", "Open Tools Window on Start-Up", &Settings::ToolsChk},
    {"SplashChk", "Splash Screen on Start-Up", &Settings::SplashChk},
    {"UpAddrChk", "Update Address Line", &Settings::UpAddrChk},
    {"SaveSetChk", "Save Settings on Exit", &Settings::SaveSetChk},
    {"TitleChk", "Title Name", &Settings::TitleChk},
    {"AuthorChk", "Author Name", &Settings::AuthorChk},
    {"EmailChk", "Email Address", &Settings::EmailChk},
    {"RDateChk", "Revision Date", &Settings::RDateChk},
};

class OptionsDialogTest : public ::testing::Test {
  protected:
    OptionsDialogTest()
        : dir_(MakeTempDir()),
          paths_{dir_ + "/config/quillfen/html.cfg", dir_ + "/html.cfg"},
          dialog_(settings_, paths_, prompts_) {}

    // EXPECT_NE records the missing control but does not end the test, so null can be returned;
    // callers that go on to use the result several times assert it first.
    template <typename T>
    T* Find(const char* name) {
        T* control = dialog_.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Frames are found by their visible title rather than by object name, so a changed title fails
    // here as a missing frame.
    QGroupBox* Frame(const char* title) {
        for (QGroupBox* box : dialog_.findChildren<QGroupBox*>()) {
            if (box->title() == title) {
                return box;
            }
        }
        ADD_FAILURE() << "no frame " << title;
        return nullptr;
    }

    void ShowActive() {
        dialog_.show();
        dialog_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
    }

    // Members are built in this order and destroyed in reverse. paths_ needs dir_, and dialog_
    // comes last because its constructor is given settings_, paths_ and prompts_, which must also
    // outlive it.
    std::string dir_;
    SettingsPaths paths_;
    Settings settings_;
    ScriptedPrompts prompts_;
    HTML_Options dialog_;
};

TEST_F(OptionsDialogTest, WindowControlsCaptionsAndDefaults) {
    EXPECT_EQ(dialog_.objectName(), "HTML_Options");
    EXPECT_EQ(dialog_.windowTitle(), "Quillfen - Options");
    EXPECT_TRUE(dialog_.isWindow());
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.windowModality(), Qt::NonModal);
    // Equal minimum and maximum sizes would mean a fixed window, so this checks that the user can
    // resize it.
    EXPECT_NE(dialog_.minimumSize(), dialog_.maximumSize());

    QGroupBox* user = Frame("User Settings");
    QGroupBox* address = Frame("Address Options");
    ASSERT_TRUE(user && address);
    EXPECT_TRUE(user->isAncestorOf(address));

    for (const char* name : {"Author", "Email"}) {
        QLineEdit* edit = Find<QLineEdit>(name);
        ASSERT_TRUE(edit);
        EXPECT_TRUE(edit->text().isEmpty()) << name;
        EXPECT_TRUE(user->isAncestorOf(edit)) << name;
    }
    for (const char* text : {"Author", "Email Address"}) {
        // The list is kept in a variable so that begin(), end() and the iterator found all belong
        // to the same container and stay valid below.
        const auto labels = dialog_.findChildren<QLabel*>();
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [&](QLabel* l) { return l->text() == text; });
        ASSERT_NE(label, labels.end()) << text;
        EXPECT_TRUE((*label)->font().bold()) << text;
        EXPECT_TRUE((*label)->alignment() & Qt::AlignHCenter) << text;
    }
    for (const CheckRow& row : kChecks) {
        QCheckBox* box = Find<QCheckBox>(row.name);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), row.caption);
        EXPECT_TRUE(box->isChecked()) << row.name;
        EXPECT_TRUE(user->isAncestorOf(box)) << row.name;
        // The four address boxes lie in the inner frame. isAncestorOf() looks through all levels,
        // so they also pass the check against the outer frame above, while the other five must
        // fail this one.
        const bool inAddress =
            std::string_view(row.name) == "TitleChk" || std::string_view(row.name) == "AuthorChk" ||
            std::string_view(row.name) == "EmailChk" || std::string_view(row.name) == "RDateChk";
        EXPECT_EQ(address->isAncestorOf(box), inAddress) << row.name;
    }
    for (auto [name, caption] : {std::pair{"Command1", "&Save"}, std::pair{"Command3", "&Ok"}}) {
        QPushButton* button = Find<QPushButton>(name);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), caption);
        // Qt turns autoDefault on by itself for a push button inside a QDialog. With both
        // properties off, Enter in a text field does not press Save or Ok.
        EXPECT_FALSE(button->isDefault()) << name;
        EXPECT_FALSE(button->autoDefault()) << name;
    }
}

TEST_F(OptionsDialogTest, EveryControlWritesThroughAtOnce) {
    dialog_.show();
    QTest::keyClicks(Find<QLineEdit>("Author"), "Web Desk");
    EXPECT_EQ(settings_.Author, "Web Desk");
    QTest::keyClicks(Find<QLineEdit>("Email"), "web@desk.example");
    EXPECT_EQ(settings_.Email, "web@desk.example");

    for (const CheckRow& row : kChecks) {
        QCheckBox* box = Find<QCheckBox>(row.name);
        // Boxes start checked, so the first click must store 0 and the second 1. Testing both
        // directions also leaves the settings as they were for the next row.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(settings_.*row.field, 0) << row.name;
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(settings_.*row.field, 1) << row.name;
    }
}

TEST_F(OptionsDialogTest, ReloadShowsTheSettingsWithoutWritingBack) {
    // The lone byte ff is not valid UTF-8. The field must show the replacement character for it,
    // bytes ef bf bd, while the settings keep the raw byte; if filling the field wrote back, the
    // comparison with `held` would catch the changed text.
    settings_.Author = "caf\xc3\xa9 \xff";
    settings_.Email = "a@b.c";
    for (const CheckRow& row : kChecks) {
        settings_.*row.field = 0;
    }
    // One box differs from the rest, so a row bound to the wrong field shows up.
    settings_.SplashChk = 1;
    const Settings held = settings_;

    dialog_.Reload();

    EXPECT_EQ(settings_, held);
    EXPECT_EQ(Find<QLineEdit>("Author")->text(), QString::fromUtf8("caf\xc3\xa9 \xef\xbf\xbd"));
    EXPECT_EQ(Find<QLineEdit>("Email")->text(), "a@b.c");
    for (const CheckRow& row : kChecks) {
        EXPECT_EQ(Find<QCheckBox>(row.name)->isChecked(), settings_.*row.field == 1) << row.name;
    }
}

TEST_F(OptionsDialogTest, SaveWritesTheMainFileWhenAskedAndTheLocalCopyAlways) {
    dialog_.show();
    QTest::keyClicks(Find<QLineEdit>("Author"), "Desk, Web");
    QTest::mouseClick(Find<QPushButton>("Command1"), Qt::LeftButton);
    // The comma stays inside the quotes, so the author is still one field. The empty first field
    // is the email, and the nine numbers are the check boxes.
    const std::string line = "\"\",\"Desk, Web\",1,1,1,1,1,1,1,1,1\r\n";
    EXPECT_EQ(ReadAll(paths_.main), line);
    EXPECT_EQ(ReadAll(paths_.local), line);
    EXPECT_TRUE(dialog_.isVisible());

    QTest::mouseClick(Find<QCheckBox>("SaveSetChk"), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>("RDateChk"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("Command1"), Qt::LeftButton);
    // SaveSetChk is now off, so the main file keeps the line from the first save and only the
    // local copy takes the two new zeros.
    EXPECT_EQ(ReadAll(paths_.main), line);
    EXPECT_EQ(ReadAll(paths_.local), "\"\",\"Desk, Web\",1,1,1,1,0,1,1,1,0\r\n");
    EXPECT_TRUE(prompts_.shown().empty());
}

TEST_F(OptionsDialogTest, AFailedSaveTellsWhichFileAndWhy) {
    // A plain file named "config" blocks the folder that the main path needs. The local path lies
    // directly in the temporary folder and is unaffected.
    WriteAll(dir_ + "/config", "a file where the folder should be");
    QTest::mouseClick(Find<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_EQ(prompts_.shown()[0].kind, ScriptedPrompts::Shown::Kind::Inform);
    EXPECT_EQ(prompts_.shown()[0].title, "Quillfen");
    EXPECT_NE(prompts_.shown()[0].text.find(paths_.main + ": "), std::string::npos)
        << prompts_.shown()[0].text;
    // The failure on the main file must not stop the local copy from being written, here with the
    // default settings.
    EXPECT_EQ(ReadAll(paths_.local), FormatSettingsLine(Settings{}));
}

TEST_F(OptionsDialogTest, OkAndCloseHideAndKeepTheValues) {
    dialog_.show();
    QTest::keyClicks(Find<QLineEdit>("Email"), "x@y.z");
    QTest::mouseClick(Find<QCheckBox>("ToolsChk"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_FALSE(dialog_.isVisible());

    dialog_.show();
    // close() returns false when the window refuses the close event, yet the window must be gone
    // from view: it hides itself and keeps its controls for the next show().
    EXPECT_FALSE(dialog_.close());
    EXPECT_FALSE(dialog_.isVisible());

    dialog_.show();
    EXPECT_EQ(Find<QLineEdit>("Email")->text(), "x@y.z");
    EXPECT_FALSE(Find<QCheckBox>("ToolsChk")->isChecked());
    EXPECT_EQ(settings_.Email, "x@y.z");
    EXPECT_EQ(settings_.ToolsChk, 0);
    // Neither Ok nor the close box saves, so both files are still absent even though the settings
    // have changed.
    EXPECT_EQ(ReadAll(paths_.main), "<missing>");
    EXPECT_EQ(ReadAll(paths_.local), "<missing>");
}

}  // namespace
}  // namespace quillfen::testing
