/*
 * Stands in for the user in tests: each prompt is first recorded in shown_ and then, unless it
 * only informs, takes the next answer from a queue filled beforehand. Questions and choices draw
 * on yesNo_, while file, folder and colour dialogs share files_. Answers must therefore be
 * scripted in the order in which the prompts of each group appear.
 */
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace quillfen::testing {

void ScriptedPrompts::Inform(const std::string& title, const std::string& text) {
    shown_.push_back({Shown::Kind::Inform, title, text, MessageIcon::Information, true});
}

bool ScriptedPrompts::AskYesNo(const std::string& title, const std::string& text, MessageIcon icon,
                               bool yesIsDefault) {
    // Recorded before it is answered, so a question without a script still appears in shown_. The
    // reference to the last entry stays valid because answering adds no entries.
    shown_.push_back({Shown::Kind::YesNo, title, text, icon, yesIsDefault});
    return NextTwoWay(shown_.back());
}

Answer ScriptedPrompts::AskYesNoCancel(const std::string& title, const std::string& text,
                                       MessageIcon icon) {
    shown_.push_back({Shown::Kind::YesNoCancel, title, text, icon, true});
    return NextAnswer(shown_.back());
}

bool ScriptedPrompts::AskChoice(const std::string& title, const std::string& text, MessageIcon icon,
                                const std::string& first, const std::string& second) {
    // Captions "Replace" and "Skip" are kept as "Replace|Skip"; a true result means the first
    // button.
    shown_.push_back({Shown::Kind::Choice, title, text, icon, true, first + "|" + second});
    return NextTwoWay(shown_.back());
}

Answer ScriptedPrompts::NextAnswer(const Shown& shown) {
    // Cancel also serves two-way questions, where NextTwoWay turns it into false, the same as No.
    if (yesNo_.empty()) {
        ADD_FAILURE() << "unscripted question: " << shown.title << ": " << shown.text;
        return Answer::Cancel;
    }
    const Answer answer = yesNo_.front();
    yesNo_.pop_front();
    return answer;
}

bool ScriptedPrompts::NextTwoWay(const Shown& shown) {
    // The empty check must come first, as front() needs an element. A scripted Cancel is reported
    // here but still taken from the queue below, so later questions keep their own answers.
    if (!yesNo_.empty() && yesNo_.front() == Answer::Cancel) {
        ADD_FAILURE() << "Cancel scripted for a question without it: " << shown.text;
    }
    return NextAnswer(shown) == Answer::Yes;
}

// A queued nullopt is a scripted cancel and passes quietly; an empty queue gives the same result
// but fails the test.
std::optional<std::string> ScriptedPrompts::NextFile() {
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted file dialog";
        return std::nullopt;
    }
    // Copied out first, because pop_front destroys the element.
    auto answer = files_.front();
    files_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPrompts::SaveFileName(const std::string& title,
                                                         const std::string& fileName) {
    shown_.push_back({Shown::Kind::SaveDialog, title, fileName});
    return NextFile();
}

std::optional<std::string> ScriptedPrompts::OpenFileName(const std::string& title,
                                                         const std::string& fileName) {
    shown_.push_back({Shown::Kind::OpenDialog, title, fileName});
    return NextFile();
}

std::optional<std::string> ScriptedPrompts::ChooseFile(const FileChoice& choice) {
    // The filters are the last member, so the icon, default and captions before them are spelled
    // out with their usual values.
    shown_.push_back({Shown::Kind::ChooseFile,
                      choice.title,
                      choice.folder,
                      MessageIcon::Information,
                      false,
                      {},
                      choice.filters});
    return NextFile();
}

std::optional<std::string> ScriptedPrompts::ChooseFolder(const std::string& title,
                                                         const std::string& folder) {
    shown_.push_back({Shown::Kind::ChooseFolder, title, folder});
    return NextFile();
}

std::optional<std::string> ScriptedPrompts::ChooseColour(const std::string& title,
                                                         const std::string& initial) {
    // With "a.htm" scripted before "red", the first dialog gets "a.htm", whether it asks for a
    // file or a colour.
    shown_.push_back({Shown::Kind::ChooseColour, title, initial});
    return NextFile();
}

}  // namespace quillfen::testing
