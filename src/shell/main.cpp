#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QStandardPaths>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/system_date.h"
#include "maintenance/update_address_command.h"
#include "shell/application.h"

int main(int argc, char** argv) {
    // The site's address lines, without a window.
    if (argc > 1 && std::string_view(argv[1]) == "--update-address") {
        const std::vector<std::string> arguments(argv + 2, argv + argc);
        QCoreApplication app(argc, argv);
        app.setApplicationName("quillfen");
        return quillfen::RunUpdateAddress(arguments, quillfen::SettingsPaths::Default(),
                                          quillfen::SystemLongDate(), std::cout, std::cerr);
    }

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
    };
    quillfen::Application program(std::move(environment));
    program.Main();
    return app.exec();
}
