/*
 * Builds one window of the program, wires its parts together and takes it down again. Main
 * measures the screen, has CreateMainWindow construct the objects in the order they depend on each
 * other, then loads the settings, offers recovered text and opens the requested page. BindMenu
 * fills the main window's command table with closures over the session, the editor and the tools.
 * The close request, the exit command and a first termination signal lead to ExitSequence, which
 * may be refused; only when it goes through does End run. Settings, title, tag highlight and
 * prompts are shared by reference, so this object must outlive its parts.
 */
#include "shell/application.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <csignal>
#include <cstdlib>
#include <new>

#include "core/qt_text.h"
#include "core/system_date.h"
#include "document/document.h"
#include "document/recovery_keeper.h"
#include "settings/preferences.h"
#include "shell/builder_bindings.h"
#include "shell/edit_commands.h"
#include "shell/editor_commands.h"
#include "shell/file_change_check.h"
#include "shell/main_window.h"
#include "shell/new_run.h"
#include "shell/site_commands.h"
#include "shell/site_tools.h"
#include "shell/spelling_commands.h"
#include "shell/splash.h"
#include "shell/splash_prompts.h"
#include "shell/status_line.h"
#include "shell/tool_window_menu.h"
#include "shell/writing_aids.h"
#include "ui/browser.h"
#include "ui/caret_line_view.h"
#include "ui/peer_windows.h"
#include "ui/qt_prompts.h"
#include "ui/scintilla_buffer.h"
#include "ui/screen_reader_watch.h"
#include "ui/twips.h"
#include "windows/check_page_dialog.h"
#include "windows/docset_dialog.h"
#include "windows/newpage_dialog.h"
#include "windows/options_dialog.h"

namespace quillfen {
namespace {

TwipsScale MeasureScreen(const QScreen& screen) {
    return {TwipsPerPixelFromDpi(screen.logicalDotsPerInchX()),
            TwipsPerPixelFromDpi(screen.logicalDotsPerInchY())};
}

constexpr char kNoUserFolders[] =
    "Quillfen cannot find your folders (HOME does not name one), so it goes on without its "
    "settings file and without Preview.";

}  // namespace

// Fills the empty hooks with the real ones, so that later code can call them without a test. The
// prompts and startWindow may stay null; CreateMainWindow and StartWindow choose the replacement
// themselves.
Application::Application(StartupEnvironment environment) : env_(std::move(environment)) {
    if (!env_.openInBrowser) {
        env_.openInBrowser = OpenInBrowser;
    }
    if (!env_.today) {
        env_.today = SystemLongDate;
    }
    if (!env_.quit) {
        env_.quit = [] { QCoreApplication::exit(0); };
    }
    if (!env_.endAtOnce) {
        env_.endAtOnce = [](int signalNumber) {
            // With the default action restored, raising the signal ends the process as killed by
            // it, which is what a parent process then sees. The _Exit below is reached only if the
            // raise returns, for instance because the signal is blocked; SIGTERM, 15, then gives
            // exit status 143.
            std::signal(signalNumber, SIG_DFL);
            std::raise(signalNumber);
            std::_Exit(128 + signalNumber);
        };
    }
}

// Defined here because the header only declares most of the owned types, and unique_ptr needs the
// complete type to delete. Members go in reverse order of declaration: editing_ first, then the
// tools, the session, the document, the prompts and the main window. Keep that order in the
// header, since the later ones hold references to the earlier.
Application::~Application() = default;

// Dereferences document_, so this and its callers, TerminationSignal and KeepRecovery among them,
// may run only after CreateMainWindow has made the document.
RecoveryKeeper& Application::Recovery() {
    return document_->Recovery();
}

void Application::Main() {
    scale_ = MeasureScreen(*QGuiApplication::primaryScreen());

    // Above every other window from now until the program is up; a window
    // File > New Window started comes up without it.
    if (!env_.newWindow) {
        splash_ = std::make_unique<HTML_Splash>();
        PlaceInBand(*splash_, true, ToPixels(HTML_Splash::kPlace, scale_));
        // Main does not return to the event loop while it builds the windows, so the events that
        // show and paint the splash are handled by hand.
        QCoreApplication::processEvents();
    }

    // Has to come before the settings are loaded: LoadSettings reports through prompts_, which is
    // null until this call.
    CreateMainWindow();
    document_->Started();
    session_->PendingOpenPath = env_.commandLine;
    options_ =
        std::make_unique<HTML_Options>(settings_, env_.settingsPaths, *prompts_, main_.get());
    docSet_ = std::make_unique<HTML_DocSet>(
        title_, main_->Editor(), settings_, *prompts_, [this] { session_->UpdateAddressLine(); },
        main_.get());

    if (env_.settingsPaths.main.empty() || env_.previewRoot.empty()) {
        // With an empty main path LoadSettings returns success and shows nothing, so it adds no
        // second message to this one.
        prompts_->Inform("Quillfen", kNoUserFolders);
    }
    // A failure here means that the fallback file could not be written, not merely that the old
    // one was unreadable. After a damaged file settings_ can be a mixture: if the third check box
    // holds 2, the two texts and the first two check boxes have already been taken from the file,
    // and they go into the rewritten one.
    if (const IoResult rewritten = LoadSettings(settings_, env_.settingsPaths, *prompts_);
        !rewritten) {
        ReportSettingsNotSaved(rewritten);
    }
    // The options window was built while settings_ still had its initial values, so it is
    // refreshed once the file has been read.
    options_->Reload();

    const QRect initialPlace = ToPixels(Quillfen::kInitialPlace, scale_);
    PlaceOuter(*main_, initialPlace);
    main_->show();
    QCoreApplication::processEvents();
    // Placed again now that the window system has framed it, so that the
    // outer size, frame included, is the designed one.
    PlaceOuter(*main_, initialPlace);

    // Texts an earlier run left unsaved come before the page named on the
    // command line; the first window has offered them already.
    // A text taken back stays in this window; another page the command
    // line names opens in a window of its own.
    if (!env_.newWindow && session_->RecoverAtStartup() && !session_->PendingOpenPath.empty()) {
        // The exchange empties the pending path as it hands it over; otherwise the test below
        // would open the same page here too, over the recovered text.
        StartWindow(std::exchange(session_->PendingOpenPath, std::string()));
    }
    if (!session_->PendingOpenPath.empty()) {
        session_->OpenDocument();
    }

    if (splash_) {
        PlaceInBand(*splash_, false, ToPixels(HTML_Splash::kPlace, scale_));
        // From here on the callback given to SplashPrompts returns null, so later boxes have no
        // splash to rise above.
        splash_.reset();
    }

    if (settings_.ToolsChk == 1) {
        tools_->Show();
    }
}

// The order of construction matters: each object takes references to those made before it.
// Closures that capture this look members up only when called, so they may name a member that is
// created further down.
void Application::CreateMainWindow() {
    main_ = std::make_unique<Quillfen>(scale_);
    if (env_.prompts == nullptr) {
        ownPrompts_ = std::make_unique<QtPrompts>(main_.get());
    }
    // Every box shown while the splash is up comes above it.
    splashPrompts_ = std::make_unique<SplashPrompts>(
        env_.prompts != nullptr ? *env_.prompts : *ownPrompts_, [this] { return splash_.get(); });
    // All parts made from here on get this wrapper, not the prompts inside it. The wrapper holds
    // on to them by reference, so ownPrompts_ has to live longer than splashPrompts_.
    prompts_ = splashPrompts_.get();
    SessionHooks hooks;
    hooks.setCaption = [this](const std::string& caption) {
        main_->setWindowTitle(ShownText(caption));
    };
    hooks.showEasyPage = [this] { ShowNewPage(main_.get(), main_->Editor()); };
    hooks.today = env_.today;
    hooks.heldElsewhere = [this](const std::string& path) {
        // peers_ is still null when this hook is made, so the session must not ask before it is
        // created below. The answer is true only if another window holds the page and could also
        // be raised; if raising fails, the session is told that nobody holds it.
        const std::optional<PeerWindows::Holder> holder = peers_->Holding(path);
        return holder && peers_->Raise(*holder);
    };
    document_ = std::make_unique<Document>(main_->Editor(), *prompts_,
                                           RecoveryPlace{.folder = env_.recoveryFolder});
    session_ = std::make_unique<DocumentSession>(*document_, settings_, title_, *prompts_,
                                                 std::move(hooks));
    // Every change of the text, whoever makes it; moving the caret is none.
    QObject::connect(&main_->Buffer(), &ScintillaBuffer::textChanging, &Recovery(),
                     &RecoveryKeeper::Changed);
    fileCheck_ = std::make_unique<FileChangeCheck>(*main_, *session_);
    tools_ = std::make_unique<ToolWindowMenu>(*main_, main_->Items(), main_->Editor(), scale_);
    // After the session's own key-down step, which marks the document changed.
    main_->Editor().OnKeyDown([this] {
        // The whole text is selected and given back: the view stays put.
        const ScintillaBuffer::ViewHold hold(main_->Buffer());
        // The same highlight_ object is used by the scan command and by editing_, so a highlight
        // set by one can be reset by another.
        ResetTagHighlight(main_->Editor(), highlight_);
    });
    builders_ =
        std::make_unique<BuilderBindings>(*main_, main_->Editor(), settings_, *prompts_, scale_,
                                          [this] { return session_->CurrentFileName; });
    builders_->Bind(tools_->Hooks());
    peers_ = std::make_unique<PeerWindows>(
        env_.peersFolder, PeerWindows::Self{
                              .page = [this] { return session_->CurrentFileName; },
                              .changed = [this] { return !session_->DocumentSaved(); },
                              .raise =
                                  [this] {
                                      // A minimized window has to be restored first; raising and
                                      // activating alone would not bring it back on screen.
                                      main_->showNormal();
                                      main_->raise();
                                      main_->activateWindow();
                                  },
                          });
    // Without it this window works alone: nothing to tell the user.
    static_cast<void>(peers_->Listen());
    site_ = std::make_unique<SiteTools>(
        *main_, *session_, *prompts_, env_.siteUndoFolder, [this](const std::string& page) {
            // True only for a page that another window holds with unsaved changes; a page held
            // there unchanged gives false.
            const std::optional<PeerWindows::Holder> holder = peers_->Holding(page);
            return holder && holder->changed;
        });
    BindMenu();
    editing_ =
        std::make_unique<EditorCommands>(*main_, *session_, tools_->Hooks(), *prompts_, highlight_,
                                         PreferencesPathBeside(env_.settingsPaths.main));
    // Fills the same command table as BindMenu and runs after it, so an entry set in both places
    // would end up with the one from here.
    editing_->Bind(main_->Commands());
    QObject::connect(document_.get(), &Document::pageRead, editing_.get(),
                     &EditorCommands::PageUsed);
    QObject::connect(document_.get(), &Document::pageWritten, editing_.get(),
                     &EditorCommands::PageUsed);
    // A spelling language chosen in the View menu is for the page it was
    // chosen on.
    QObject::connect(document_.get(), &Document::pageRead, editing_.get(),
                     [this] { editing_->Writing().Spelling().FollowThePage(); });
    main_->onCloseRequest = [this] { return ExitSequence(); };

    // The status line follows the caret and every change of the text (both
    // end in the editor's update notice) and the changed flag.
    QObject::connect(&main_->EditorWidget(), &QsciScintillaBase::SCN_UPDATEUI, main_.get(),
                     [this] { ShowStatus(); });
    QObject::connect(document_.get(), &Document::savedChanged, main_.get(),
                     [this] { ShowStatus(); });
    // None of the signals above has fired yet, so the first state is shown by hand.
    ShowStatus();

    // A screen reader turned on later gets the editor's full interface then.
    screenReader_ = std::make_unique<ScreenReaderWatch>();
    // The signal reports only later changes, so the state at start-up is passed on once here.
    main_->Buffer().SetScreenReader(screenReader_->Enabled());
    QObject::connect(screenReader_.get(), &ScreenReaderWatch::enabledChanged, main_.get(),
                     [this](bool on) { main_->Buffer().SetScreenReader(on); });
}

void Application::ShowStatus() {
    QsciScintilla& editor = main_->EditorWidget();
    const long caret = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const PageFormat format = main_->Editor().Format();
    main_->Status().Show(
        {.line = editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret) + 1,
         .column = editor.SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, caret) + 1,
         .encoding = format.encoding,
         .lineEnd = format.lineEnd,
         .changed = !document_->DocumentSaved()});
}

// The local references are captured by reference, which binds to the objects themselves, so the
// closures stay valid after this function returns. They would dangle if session_ were replaced
// without binding again. docSet_ and options_ do not exist yet at this point and are therefore
// reached through this.
void Application::BindMenu() {
    MenuCommands& c = main_->Commands();
    DocumentSession& session = *session_;
    EditorBuffer& editor = main_->Editor();
    QClipboard& clipboard = env_.clipboard;
    c.newHtml = [&session] { session.NewDocument(false); };
    c.newEasy = [&session] { session.NewDocument(true); };
    c.newWindow = [this] { StartWindow({}); };
    c.open = [&session] { session.OpenDocument(); };
    // A named page is written while the window goes on answering keys.
    c.save = [&session] {
        // A page without a name passes true, just as Save As does.
        session.SaveDocument(session.CurrentFileName.empty(), /*inBackground=*/true);
    };
    c.saveAs = [&session] { session.SaveDocument(true); };
    c.preview = [this, &editor, &session] {
        Preview(editor, env_.previewRoot, *prompts_, env_.openInBrowser, session.CurrentFileName);
    };
    c.exit = [this] { ExitSequence(); };
    c.cut = [&editor, &clipboard] { Cut(editor, clipboard); };
    c.copy = [&editor, &clipboard] { Copy(editor, clipboard); };
    c.paste = [&editor, &clipboard] { Paste(editor, clipboard); };
    c.deleteSelection = [&editor] { Delete(editor); };
    c.scanDocument = [this, &editor] { ScanDocument(editor, highlight_); };
    c.documentSettings = [this] { docSet_->ShowDocumentSettings(); };
    c.updateAddress = [&session] { session.UpdateAddressLine(); };
    c.checkPage = Guarded("check the page", [this, &editor] {
        if (!check_) {
            // Made on first use and kept for later checks. If the allocation throws, check_ stays
            // null and the next attempt starts afresh.
            check_ = std::make_unique<HTML_Check>(
                editor, [this] { return std::string(EncodingName(session_->PageEncoding())); },
                [this] { ShowCaretLine(main_->EditorWidget()); }, main_.get());
        }
        check_->CheckNow();
    });
    c.updateSite = Guarded("update the site", [this, &session] {
        UpdateSite(main_.get(), *prompts_, settings_, env_.today(), session);
    });
    c.checkLinks = Guarded("check the site's links", [this] { site_->CheckLinks(); });
    c.findInSite = Guarded("search the site", [this] { site_->FindInSite(); });
    c.undoSiteReplace = Guarded("undo the site replace", [this] { site_->UndoSiteReplace(); });
    c.toolAlign = [this] { tools_->AlignToolWindow(); };
    c.toolAlwaysOnTop = [this] { tools_->AlwaysOnTop(); };
    c.toolVisible = [this] { tools_->Visible(); };
    c.options = [this] {
        options_->show();
        options_->raise();
        options_->activateWindow();
    };
    c.about = [this] { ShowAbout(*prompts_); };
    c.pageEncoding = [&session] { return session.PageEncoding(); };
    c.chooseEncoding = [&session](Encoding encoding) { session.ChangeEncoding(encoding); };
    c.convertToUtf8 = [&session] { session.ConvertToUtf8(); };
}

// Wraps a command for the menu; the text and the command are moved into the closure, which
// outlives this call. KeepNow runs at each use and before the command, because the message
// promises that unsaved changes are kept. It also promises an unchanged page, so a command wrapped
// here must not leave the editor half changed when memory runs out. Exceptions other than
// bad_alloc pass through.
std::function<void()> Application::Guarded(std::string what, std::function<void()> command) {
    return [this, what = std::move(what), command = std::move(command)] {
        Recovery().KeepNow();
        try {
            command();
        } catch (const std::bad_alloc&) {
            prompts_->Inform("Quillfen", "Not enough memory to " + what +
                                             ". The page in the editor is as it was, and its "
                                             "unsaved changes are kept for recovery.");
        }
    };
}

bool Application::ExitSequence() {
    // A signal while the save prompt of an exit is up.
    if (exiting_) {
        return false;
    }
    exiting_ = true;
    session_->QuerySaveChanges();
    // Cleared before the result is looked at, so that an exit the user cancelled can be tried
    // again.
    exiting_ = false;
    if (session_->SaveAborted) {
        return false;
    }
    // Writes the main file only, and only if saving on exit is checked. A failure is reported but
    // does not stop the exit.
    if (const IoResult saved = SaveSettings(settings_, env_.settingsPaths); !saved) {
        ReportSettingsNotSaved(saved);
    }
    End();
    return true;
}

void Application::TerminationSignal(int signalNumber) {
    // Comes before everything else, so the text is kept even when ExitSequence returns at once
    // because a save prompt is already up.
    Recovery().KeepNow();
    // The count is not reset: if the user cancels the exit that the first signal began, the next
    // signal ends the program without asking.
    if (++terminationSignals_ > 1 || ended_) {
        env_.endAtOnce(signalNumber);
        return;
    }
    ExitSequence();
}

void Application::KeepRecovery() {
    Recovery().KeepNow();
}

void Application::ReportSettingsNotSaved(const IoResult& failure) {
    prompts_->Inform("Quillfen", "The settings could not be saved: " + failure.reason);
}

void Application::StartWindow(const std::string& page) {
    if (env_.startWindow) {
        env_.startWindow(page);
        return;
    }
    if (const IoResult started = StartNewWindow(OwnProgram(), page); !started) {
        prompts_->Inform("Quillfen", (page.empty() ? std::string("Cannot start a new window")
                                                   : "Cannot open " + page + " in a new window") +
                                         ": " + started.reason);
    }
}

void Application::End() {
    // Every window goes at once; none of them gets to refuse or to run its
    // own closing steps.
    ended_ = true;
    // Only ExitSequence leads here, after the question about unsaved changes has been settled, so
    // no recovery copy is left for the next start to offer.
    Recovery().Discard();
    // The search covers all descendants; those that are not windows disappear with the window they
    // are in. Hiding sends no close event, so onCloseRequest does not start a second exit. The
    // main window is not among its own children and is hidden separately.
    for (QWidget* window : main_->findChildren<QWidget*>()) {
        if (window->isWindow()) {
            window->hide();
        }
    }
    main_->hide();
    // The default hook only tells the event loop to stop and then returns, so ExitSequence still
    // gets to return true.
    env_.quit();
}

}  // namespace quillfen
