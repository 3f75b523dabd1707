#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QStandardPaths>
#include <string>

#include "shell/application.h"
#include "ui/qt_translations.h"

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
    // The installed icon, or the one built in when the program runs where
    // it was built.
    app.setWindowIcon(QIcon::fromTheme("quillfen", QIcon(":/icons/quillfen.svg")));
    quillfen::InstallQtTranslations(app);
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
    };
    quillfen::Application program(std::move(environment));
    program.Main();
    return app.exec();
}
