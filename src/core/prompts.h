#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillfen {

enum class MessageIcon { Information, Question, Warning };

enum class Answer { Yes, No, Cancel };

// An Open dialog for any kind of file: its title, the folder it starts in
// (empty: where the last file dialog was) and its filters, each a description
// followed by its patterns in parentheses ("Images (*.png *.gif)"), the first
// one chosen.
struct FileChoice {
    std::string title;
    std::string folder;
    std::vector<std::string> filters;
};

// The only way the program's logic talks to the user. The program shows real
// message boxes and file dialogs; tests answer from a script.
class Prompts {
  public:
    virtual ~Prompts() = default;

    // An OK box with the information icon.
    virtual void Inform(const std::string& title, const std::string& text) = 0;
    // A Yes/No box; true when the user answered Yes.
    virtual bool AskYesNo(const std::string& title, const std::string& text, MessageIcon icon,
                          bool yesIsDefault) = 0;
    // A Yes/No/Cancel box with Yes the default; Esc and the close box answer
    // Cancel.
    virtual Answer AskYesNoCancel(const std::string& title, const std::string& text,
                                  MessageIcon icon) = 0;
    // A box with two buttons captioned `first` (the default) and `second`;
    // true when the user chose the first. Closing the box chooses the second.
    virtual bool AskChoice(const std::string& title, const std::string& text, MessageIcon icon,
                           const std::string& first, const std::string& second) = 0;
    // The Save dialog, starting from `fileName`; empty when cancelled.
    virtual std::optional<std::string> SaveFileName(const std::string& title,
                                                    const std::string& fileName) = 0;
    // The Open dialog, starting from `fileName`; empty when cancelled.
    virtual std::optional<std::string> OpenFileName(const std::string& title,
                                                    const std::string& fileName) = 0;
    // An existing file chosen in an Open dialog; empty when cancelled.
    virtual std::optional<std::string> ChooseFile(const FileChoice& choice) = 0;
    // An existing folder, the dialog starting in `folder` (empty: where the
    // last file dialog was); empty when cancelled.
    virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                    const std::string& folder) = 0;
    // The desktop's colour chooser, starting from `initial` (a colour name
    // such as "#ff0000" or "white"; white when it names none). The colour
    // chosen as "#rrggbb"; empty when cancelled.
    virtual std::optional<std::string> ChooseColour(const std::string& title,
                                                    const std::string& initial) = 0;
};

}  // namespace quillfen
