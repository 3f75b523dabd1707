#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/prompts.h"

namespace quillfen::testing {

// Prompts that answer from a script and record everything they were shown.
// An unscripted question fails the test and answers No / Cancel.
class ScriptedPrompts : public Prompts {
  public:
    struct Shown {
        enum class Kind {
            Inform,
            YesNo,
            YesNoCancel,
            Choice,
            SaveDialog,
            OpenDialog,
            ChooseFile,
            ChooseFolder,
            ChooseColour
        } kind;
        std::string title;
        std::string text;  // message text, or the dialog's starting file name, folder or colour
        MessageIcon icon = MessageIcon::Information;
        bool yesIsDefault = false;
        // A choice's two button captions, "first|second".
        std::string buttons = {};
        std::vector<std::string> filters = {};
    };

    // Answers a question, or a choice with its first (Yes) or second (No)
    // button. Cancel answers only a question that offers it.
    void AnswerYes() { yesNo_.push_back(Answer::Yes); }
    void AnswerNo() { yesNo_.push_back(Answer::No); }
    void AnswerCancel() { yesNo_.push_back(Answer::Cancel); }
    void ChooseFile(std::string path) { files_.push_back(std::move(path)); }
    void ChooseColour(std::string colour) { files_.push_back(std::move(colour)); }
    void CancelDialog() { files_.push_back(std::nullopt); }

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

    const std::vector<Shown>& shown() const { return shown_; }
    // True when every scripted answer has been used.
    bool Exhausted() const { return yesNo_.empty() && files_.empty(); }

  private:
    Answer NextAnswer(const Shown& shown);
    // Yes or No; a scripted Cancel fails the test.
    bool NextTwoWay(const Shown& shown);
    std::optional<std::string> NextFile();

    std::deque<Answer> yesNo_;
    std::deque<std::optional<std::string>> files_;
    std::vector<Shown> shown_;
};

}  // namespace quillfen::testing
