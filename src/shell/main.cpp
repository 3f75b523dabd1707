#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/system_date.h"
#include "core/user_folders.h"
#include "maintenance/check_links_command.h"
#include "maintenance/update_address_command.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "ui/peer_windows.h"
#include "ui/qt_translations.h"
#include "ui/screen_reader_watch.h"
#include "ui/signal_pipe.h"

int main(int argc, char** argv) {
    const quillfen::CommandLine line = quillfen::ParseCommandLine(argc, argv);
    switch (line.action) {
        case quillfen::CommandLine::Action::Help:
            std::cout << quillfen::UsageText(argv[0]);
            return 0;
        case quillfen::CommandLine::Action::Version:
            std::cout << quillfen::VersionText();
            return 0;
        case quillfen::CommandLine::Action::UpdateAddress:
            // The site's address lines, without a window.
            return quillfen::RunUpdateAddress(
                line.words,
                quillfen::SettingsPaths::Default(quillfen::UserFolders::FromEnvironment()),
                quillfen::SystemLongDate(), std::cout, std::cerr);
        case quillfen::CommandLine::Action::CheckLinks:
            return quillfen::RunCheckLinks(line.words, std::cout, std::cerr);
        case quillfen::CommandLine::Action::Refuse:
            std::cerr << argv[0] << ": " << line.error << "\n"
                      << "Try '" << argv[0] << " --help' for more information.\n";
            return 2;
        case quillfen::CommandLine::Action::Run:
            break;
    }

    // The toolkit sees the program's name only, so that no word of the
    // command line is ever taken as one of its own options (a page named
    // "-reverse" would mirror the layout); its settings come from the
    // environment (QT_QPA_PLATFORM, DISPLAY) instead.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    quillfen::ScreenReaderWatch::JoinAccessibilityBusAlways();
    QApplication app(toolkitArgc, toolkitArgv);
    app.setApplicationName("quillfen");
    app.setApplicationVersion(QUILLFEN_VERSION);
    app.setDesktopFileName("org.quillfen.quillfen");
    // The installed icon, or the one built in when the program runs where
    // it was built.
    app.setWindowIcon(QIcon::fromTheme("quillfen", QIcon(":/icons/quillfen.svg")));
    quillfen::InstallQtTranslations(app);
    // Only the exit sequence ends the program.
    app.setQuitOnLastWindowClosed(false);

    const quillfen::UserFolders folders = quillfen::UserFolders::FromEnvironment();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string peers =
        runtime != nullptr && *runtime == '/' ? std::string(runtime) + "/quillfen" : std::string();
    // The page named is held by another window of the user's: that one comes
    // forward instead of a second copy here.
    if (!line.page.empty()) {
        const quillfen::PeerWindows others(peers, {});
        if (const auto holder = others.Holding(line.page); holder && others.Raise(*holder)) {
            return 0;
        }
    }
    quillfen::StartupEnvironment environment{
        .commandLine = line.page,
        .settingsPaths = quillfen::SettingsPaths::Default(folders),
        .previewRoot = folders.cache.empty() ? std::string() : folders.cache + "/quillfen",
        .clipboard = *QGuiApplication::clipboard(),
        .prompts = nullptr,
        .openInBrowser = nullptr,
        .today = nullptr,
        .quit = nullptr,
        .recoveryFolder =
            folders.state.empty() ? std::string() : folders.state + "/quillfen/recovery",
        .endAtOnce = nullptr,
        .siteUndoFolder =
            folders.state.empty() ? std::string() : folders.state + "/quillfen/site-undo",
        .newWindow = line.newWindow,
        .peersFolder = peers,
        .startWindow = nullptr,
    };
    quillfen::Application program(std::move(environment));
    program.Main();

    // A logout, a shutdown or a kill from a terminal goes through the exit
    // sequence, with the unsaved text kept first.
    quillfen::SignalPipe terminations({SIGTERM, SIGHUP, SIGINT});
    QObject::connect(&terminations, &quillfen::SignalPipe::received, &app,
                     [&program](int signalNumber) { program.TerminationSignal(signalNumber); });
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &app, [&program] { program.KeepRecovery(); },
        Qt::DirectConnection);
    return app.exec();
}
