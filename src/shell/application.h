#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/prompts.h"
#include "core/title_store.h"
#include "maintenance/tag_highlight.h"
#include "session/document_session.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "shell/window_commands.h"
#include "shell/window_geometry.h"

class QClipboard;

namespace quillfen {

class BuilderBindings;
class Document;
class EditorCommands;
class FileChangeCheck;
class HTML_Check;
class HTML_DocSet;
class HTML_Options;
class HTML_Splash;
class Quillfen;
class ScreenReaderWatch;
class RecoveryKeeper;
class PeerWindows;
class SiteTools;
class ToolWindowMenu;

// What a run of the program is given from outside.
struct StartupEnvironment {
    // The page the command line names, empty for none.
    std::string commandLine;
    // An empty main path: the user's folders are unknown.
    SettingsPaths settingsPaths;
    // The folder under which the preview file is written; empty when the
    // user's folders are unknown.
    std::string previewRoot;
    QClipboard& clipboard;
    // Message boxes and file dialogs; null for the real ones.
    Prompts* prompts = nullptr;
    // Null for the desktop's web browser.
    BrowserLauncher openInBrowser;
    // Today's date as the address line writes it; null for the system's long
    // date format.
    std::function<std::string()> today;
    // Ends the event loop; null to end the application's.
    std::function<void()> quit;
    // Where unsaved changes are kept for recovery; empty when no folder is
    // known, and then they are not kept (the first attempt says so).
    std::string recoveryFolder;
    // Ends the program at once as the signal would have; null for that.
    std::function<void(int)> endAtOnce;
    // Where the pages of the last Replace in Site are kept for its undo;
    // empty when no folder is known.
    std::string siteUndoFolder = {};
    // A window File > New Window started: no splash, no recovery offer.
    bool newWindow = false;
    // The private folder where the user's windows of the program find each
    // other; empty: this window works alone.
    std::string peersFolder = {};
    // Starts the program again as a window of its own, for File > New
    // Window (an empty page) or for the page the command line named when a
    // recovered text took this window; null for this program's own file.
    std::function<void(const std::string& page)> startWindow = nullptr;
};

// One run of the program: its state, its windows, start-up and exit.
class Application {
  public:
    explicit Application(StartupEnvironment environment);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Brings the program up: splash, windows, settings, the document named on
    // the command line, the tool window.
    void Main();

    // File > Exit and the main window's close request: asks to save a changed
    // document, writes the settings and ends the program. Returns false, and
    // the program keeps running, when the save failed or was cancelled.
    bool ExitSequence();
    bool Ended() const { return ended_; }

    // SIGTERM, SIGHUP or SIGINT reached the event loop: the unsaved text is
    // kept for recovery, then the exit sequence runs as for the close box. A
    // second one ends the program at once.
    void TerminationSignal(int signalNumber);
    // The session manager is about to end the session.
    void KeepRecovery();

    TwipsScale Scale() const { return scale_; }
    Settings& CurrentSettings() { return settings_; }
    TitleStore& Title() { return title_; }
    Prompts& UserPrompts() { return *prompts_; }
    // These exist once Main has created them.
    Quillfen& MainWindow() { return *main_; }
    DocumentSession& Session() { return *session_; }
    ToolWindowMenu& Tools() { return *tools_; }
    HTML_Options& Options() { return *options_; }
    HTML_DocSet& DocSet() { return *docSet_; }
    EditorCommands& Editing() { return *editing_; }
    // The Check Page window once Tools > Check Page has made it, null before.
    HTML_Check* CheckWindow() { return check_.get(); }
    RecoveryKeeper& Recovery();
    FileChangeCheck& FileCheck() { return *fileCheck_; }
    SiteTools& Site() { return *site_; }
    // The splash window while start-up shows it, null otherwise.
    HTML_Splash* Splash() { return splash_.get(); }

  private:
    void CreateMainWindow();
    void BindMenu();
    // A long or memory-hungry command: the recovery copy is brought up to
    // date first, and an allocation that fails on the way is reported
    // ("Not enough memory to <what>.") instead of ending the program.
    std::function<void()> Guarded(std::string what, std::function<void()> command);
    void ReportSettingsNotSaved(const IoResult& failure);
    // Puts the caret's place and the page's format and state on the status line.
    void ShowStatus();
    void End();
    void StartWindow(const std::string& page);

    StartupEnvironment env_;
    TwipsScale scale_;
    Settings settings_;
    TitleStore title_;
    std::unique_ptr<HTML_Splash> splash_;
    std::unique_ptr<Quillfen> main_;
    std::unique_ptr<Prompts> ownPrompts_;
    std::unique_ptr<Prompts> splashPrompts_;
    Prompts* prompts_ = nullptr;
    std::unique_ptr<Document> document_;
    std::unique_ptr<ScreenReaderWatch> screenReader_;
    std::unique_ptr<DocumentSession> session_;
    std::unique_ptr<ToolWindowMenu> tools_;
    std::unique_ptr<BuilderBindings> builders_;
    std::unique_ptr<HTML_Options> options_;
    std::unique_ptr<HTML_DocSet> docSet_;
    std::unique_ptr<HTML_Check> check_;
    std::unique_ptr<FileChangeCheck> fileCheck_;
    std::unique_ptr<PeerWindows> peers_;
    std::unique_ptr<SiteTools> site_;
    TagHighlightState highlight_;
    std::unique_ptr<EditorCommands> editing_;
    bool ended_ = false;
    bool exiting_ = false;
    int terminationSignals_ = 0;
};

}  // namespace quillfen
