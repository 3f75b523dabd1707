// A separate run of the program that opens a page, makes it `bytes` of new
// content as typing does and saves it with File > Save, so that a test can
// kill it part-way through the save. Usage:
//   quillfen_in_place_save_probe <page> <recovery folder> <bytes>
// It prints "saved" when the save went through.

#include <QApplication>
#include <QClipboard>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "core/prompts.h"
#include "reliability/save_scenario.h"
#include "session/document_session.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace {

// Says what it was shown and answers nothing.
class Silent : public quillfen::Prompts {
  public:
    // Prompts are written to stderr, which keeps them apart from the result line that main writes
    // to stdout.
    void Inform(const std::string& title, const std::string& text) override {
        std::cerr << title << ": " << text << "\n";
    }
    bool AskYesNo(const std::string& title, const std::string& text, quillfen::MessageIcon,
                  bool) override {
        std::cerr << title << "? " << text << "\n";
        return false;
    }
    quillfen::Answer AskYesNoCancel(const std::string& title, const std::string& text,
                                    quillfen::MessageIcon) override {
        std::cerr << title << "? " << text << "\n";
        return quillfen::Answer::Cancel;
    }
    bool AskChoice(const std::string& title, const std::string& text, quillfen::MessageIcon,
                   const std::string&, const std::string&) override {
        std::cerr << title << "? " << text << "\n";
        return false;
    }
    // This and the choosers below return an empty optional and, unlike the questions above, print
    // nothing, so a request for a file, folder or colour leaves no trace in the output.
    std::optional<std::string> SaveFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> OpenFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFile(const quillfen::FileChoice&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseColour(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace

// Status 2 means a wrong argument count. A refused save still ends with 0, so a caller has to read
// stdout to tell the outcomes apart.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: quillfen_in_place_save_probe <page> <recovery folder> <bytes>\n";
        return 2;
    }
    // With a count of 1 Qt sees just the program name and cannot take the page or folder for an
    // option of its own. QApplication keeps a reference to the count, so it must be a variable
    // that outlives app.
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    // The parent of the recovery folder, so /t/recovery puts the settings at
    // /t/recovery/../config/html.cfg, which is /t/config/html.cfg. The ".." resolves only if the
    // recovery folder exists.
    const std::string folder = std::string(argv[2]) + "/..";
    Silent prompts;
    // Declared after prompts and so destroyed before it, since it is handed a pointer to it. The
    // quit and endAtOnce hooks do nothing, which leaves returning from main as the normal way out.
    quillfen::Application program(quillfen::StartupEnvironment{
        .commandLine = argv[1],
        .settingsPaths = {folder + "/config/html.cfg", folder + "/html.cfg"},
        .previewRoot = folder + "/cache",
        .clipboard = *QGuiApplication::clipboard(),
        .prompts = &prompts,
        .openInBrowser = [](const std::string&) { return true; },
        .today = [] { return std::string("today"); },
        .quit = [] {},
        .recoveryFolder = argv[2],
        .endAtOnce = [](int) {},
    });
    program.Main();
    program.MainWindow().Editor().SetText(
        quillfen::testing::NewPage(std::strtoull(argv[3], nullptr, 10)));
    // The order matters: the new text goes in first, then the change is reported, then the save
    // runs. No event loop is started here, so these steps follow each other directly.
    program.Session().Page().Edited();
    program.Session().SaveDocument(false);
    std::cout << (program.Session().SaveAborted ? "not saved" : "saved") << std::endl;
    return 0;
}
