/*
 * Stands in for the user wherever code asks through Prompts, so a timed run never waits on a
 * dialog. Every reply is a constant: the overrides ignore their arguments and keep no state.
 */
#pragma once

#include <optional>
#include <string>

#include "core/prompts.h"

namespace quillfen::bench {

// Answers No to every question and cancels every dialog; the benchmarks name
// their files directly and give only input the program takes.
class NoPrompts : public Prompts {
  public:
    void Inform(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&, MessageIcon, bool) override {
        return false;
    }
    Answer AskYesNoCancel(const std::string&, const std::string&, MessageIcon) override {
        // A three-way question gets No, a definite reply, not the cancelling that the file, folder
        // and colour choosers report.
        return Answer::No;
    }
    bool AskChoice(const std::string&, const std::string&, MessageIcon, const std::string&,
                   const std::string&) override {
        return false;
    }
    std::optional<std::string> SaveFileName(const std::string&, const std::string&) override {
        // An empty optional means no name at all, which a caller can tell from an empty string.
        return std::nullopt;
    }
    std::optional<std::string> OpenFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseColour(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace quillfen::bench
