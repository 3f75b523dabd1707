#pragma once

#include "core/prompts.h"

class QWidget;

namespace quillfen {

// Message boxes and the file dialogs, shown modally over `parent`.
//
// Both file dialogs offer the filter "Hypertext (*.htm)", which lists *.htm
// and *.html files and is chosen at first, then "All files (*)"; they add
// ".html" to a name typed without an extension. The Save dialog asks before replacing an existing
// file; the Open dialog accepts only a file that exists. Qt's own dialog is used on every platform,
// so the filter reads the same everywhere. The dialogs give back the bytes of the file chosen, also
// of a name that is not UTF-8, which Qt lists with U+FFFD in it (see PathFromQt).
class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* parent);

    void Inform(const std::string& title, const std::string& text) override;
    bool AskYesNo(const std::string& title, const std::string& text, MessageIcon icon,
                  bool yesIsDefault) override;
    Answer AskYesNoCancel(const std::string& title, const std::string& text,
                          MessageIcon icon) override;
    bool AskChoice(const std::string& title, const std::string& text, MessageIcon icon,
                   const std::string& first, const std::string& second) override;
    std::optional<std::string> SaveFileName(const std::string& title,
                                            const std::string& fileName) override;
    std::optional<std::string> OpenFileName(const std::string& title,
                                            const std::string& fileName) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& folder) override;
    std::optional<std::string> ChooseColour(const std::string& title,
                                            const std::string& initial) override;

  private:
    QWidget* parent_;
};

}  // namespace quillfen
