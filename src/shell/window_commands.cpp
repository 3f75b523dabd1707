/*
 * Writes the editor's page to a preview file and passes its path to the launcher it was given, and
 * shows the About text. Each step of the preview that fails tells the user and ends the command,
 * so the browser is started only after a successful write.
 */
#include "shell/window_commands.h"

#include "core/preview_file.h"

namespace quillfen {

void Preview(const EditorBuffer& editor, const std::string& cacheRoot, Prompts& prompts,
             const BrowserLauncher& openInBrowser, const std::string& pageFile) {
    if (cacheRoot.empty()) {
        prompts.Inform("Quillfen",
                       "Preview is not available: Quillfen cannot find your folders (HOME does "
                       "not name one).");
        return;
    }
    std::string path;
    // The page as it would be saved, so the browser reads it in its encoding.
    const std::optional<std::string> page = editor.PageBytes();
    // A page that cannot be encoded becomes a failed result too, so one test below handles both
    // cases.
    const IoResult written = page
                                 ? WritePreviewFile(*page, cacheRoot, path, pageFile)
                                 : IoResult::Failure("The page cannot be written in its encoding.");
    if (!written) {
        prompts.Inform("Quillfen",
                       "The preview file " + path + " could not be written: " + written.reason);
        return;
    }
    if (!openInBrowser(path)) {
        prompts.Inform("Quillfen", "No web browser could be started to show " + path);
    }
}

void ShowAbout(Prompts& prompts) {
    // The version macro has to be a string literal, as it is joined to its neighbours at compile
    // time.
    prompts.Inform("About Quillfen", "Quillfen\nVersion " QUILLFEN_VERSION "\nWritten By Ardwick");
}

}  // namespace quillfen
