#pragma once

#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {

// A whole run of the program with scripted answers, its own settings files,
// a recording web browser and an event loop that is never really ended.
class ApplicationTest : public ::testing::Test {
  protected:
    // A settings line with every box checked unless changed.
    static std::string SettingsLine(const char* author = "", int toolsChk = 1, int saveSetChk = 1) {
        return std::string("\"\",\"") + author + "\",1," + std::to_string(toolsChk) + ",1,1," +
               std::to_string(saveSetChk) + ",1,1,1,1\r\n";
    }

    void WriteSettings(const std::string& line) {
        QDir().mkpath(QString::fromStdString(dir + "/config"));
        WriteAll(paths.main, line);
    }

    virtual Prompts& PromptsForRun() { return prompts; }

    void Start(const std::string& commandLine = "") {
        StartupEnvironment environment{
            .commandLine = commandLine,
            .settingsPaths = paths,
            .previewRoot = previewRoot,
            .clipboard = *QGuiApplication::clipboard(),
            .prompts = &PromptsForRun(),
            .openInBrowser =
                [this](const std::string& path) {
                    browsed.push_back(path);
                    return browserStarts;
                },
            .today = [] { return std::string("Friday, December 20, 1996"); },
            .quit = [this] { ++quits; },
            .recoveryFolder = recoveryFolder,
            .endAtOnce = [this](int signalNumber) { endedBySignal = signalNumber; },
            .siteUndoFolder = dir + "/site-undo",
            .newWindow = newWindow,
            .peersFolder = peersFolder,
            .startWindow =
                [this](const std::string& page) {
                    ++windowsStarted;
                    windowPages.push_back(page);
                },
        };
        app = std::make_unique<Application>(std::move(environment));
        app->Main();
    }

    Quillfen& Main() { return app->MainWindow(); }
    EditorBuffer& editor() { return Main().Editor(); }
    // A menu item chosen, and a save it started in the background done.
    void Choose(const char* item) {
        Main().Item(item).trigger();
        if (app) {
            app->Session().Page().FinishWrite();
        }
    }
    // A key pressed in the editor.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&Main().EditorWidget(), key, modifiers);
    }
    // Makes the main window the active one with the editor focused, as for
    // typing.
    void FocusEditor() {
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
        app->MainWindow().Editor().SetFocus();
    }

    std::string dir = MakeTempDir();
    SettingsPaths paths{dir + "/config/html.cfg", dir + "/html.cfg"};
    std::string previewRoot = dir + "/cache";
    ScriptedPrompts prompts;
    std::vector<std::string> browsed;
    bool browserStarts = true;
    int quits = 0;
    std::string recoveryFolder = dir + "/recovery";
    int endedBySignal = 0;
    // Started as by File > New Window; and where the windows find each
    // other, none by default.
    bool newWindow = false;
    std::string peersFolder;
    int windowsStarted = 0;
    // The page each of them was started with.
    std::vector<std::string> windowPages;
    std::unique_ptr<Application> app;
};

}  // namespace quillfen::testing
