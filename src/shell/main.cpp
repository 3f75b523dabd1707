#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QStandardPaths>
#include <csignal>
#include <string>

#include "shell/application.h"
#include "ui/signal_pipe.h"

int main(int argc, char** argv) {
    // The argument text as typed: everything after the program's name, taken
    // before the toolkit removes the arguments it understands.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        commandLine += argv[i];
    }

    QApplication app(argc, argv);
    app.setApplicationName("quillfen");
    app.setApplicationVersion(QUILLFEN_VERSION);
    app.setDesktopFileName("quillfen");
    app.setWindowIcon(QIcon::fromTheme("quillfen"));
    // Only the exit sequence ends the program.
    app.setQuitOnLastWindowClosed(false);

    quillfen::StartupEnvironment environment{
        .commandLine = commandLine,
        .settingsPaths = quillfen::SettingsPaths::Default(),
        .previewRoot =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString() +
            "/quillfen",
        .clipboard = *QGuiApplication::clipboard(),
        .prompts = nullptr,
        .openInBrowser = nullptr,
        .today = nullptr,
        .quit = nullptr,
        .recoveryFolder = "",
        .endAtOnce = nullptr,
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
