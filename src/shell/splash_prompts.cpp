/*
 * Wraps another set of prompts so that the splash window is out of the way while a box is open.
 * Every prompt method makes a Beneath guard and forwards its arguments unchanged; the guard's
 * constructor sends the splash back and its destructor restores it. The guards share the count
 * open_, so with nested boxes only the outermost one moves the splash.
 */
#include "shell/splash_prompts.h"

#include "shell/splash.h"

namespace quillfen {

// Box A raises open_ from 0 to 1 and moves the splash; a box B opened from within A raises it to 2
// and keeps a null splash_. Closing B gives 1, closing A gives 0 and restores the splash.
SplashPrompts::Beneath::Beneath(SplashPrompts& prompts) : prompts_(prompts) {
    if (prompts_.open_++ == 0 && prompts_.splash_) {
        splash_ = prompts_.splash_();
        if (splash_ != nullptr && splash_->isVisible()) {
            splash_->StepBack(true);
        } else {
            // A hidden splash is forgotten, because StepBack ends in a show() and would make it
            // appear.
            splash_ = nullptr;
        }
    }
}

// The splash is asked for again and only compared by address, since it may have been destroyed
// while the box was open.
SplashPrompts::Beneath::~Beneath() {
    // Back in its band, unless it went meanwhile.
    if (--prompts_.open_ == 0 && splash_ != nullptr && prompts_.splash_() == splash_) {
        splash_->StepBack(false);
    }
}

void SplashPrompts::Inform(const std::string& title, const std::string& text) {
    const Beneath beneath(*this);
    inner_.Inform(title, text);
}

bool SplashPrompts::AskYesNo(const std::string& title, const std::string& text, MessageIcon icon,
                             bool yesIsDefault) {
    const Beneath beneath(*this);
    // The answer is obtained before the guard ends, so the splash stays beneath until the box has
    // closed.
    return inner_.AskYesNo(title, text, icon, yesIsDefault);
}

Answer SplashPrompts::AskYesNoCancel(const std::string& title, const std::string& text,
                                     MessageIcon icon) {
    const Beneath beneath(*this);
    return inner_.AskYesNoCancel(title, text, icon);
}

bool SplashPrompts::AskChoice(const std::string& title, const std::string& text, MessageIcon icon,
                              const std::string& first, const std::string& second) {
    const Beneath beneath(*this);
    return inner_.AskChoice(title, text, icon, first, second);
}

std::optional<std::string> SplashPrompts::SaveFileName(const std::string& title,
                                                       const std::string& fileName) {
    const Beneath beneath(*this);
    return inner_.SaveFileName(title, fileName);
}

std::optional<std::string> SplashPrompts::OpenFileName(const std::string& title,
                                                       const std::string& fileName) {
    const Beneath beneath(*this);
    return inner_.OpenFileName(title, fileName);
}

std::optional<std::string> SplashPrompts::ChooseFile(const FileChoice& choice) {
    const Beneath beneath(*this);
    return inner_.ChooseFile(choice);
}

std::optional<std::string> SplashPrompts::ChooseFolder(const std::string& title,
                                                       const std::string& folder) {
    const Beneath beneath(*this);
    return inner_.ChooseFolder(title, folder);
}

std::optional<std::string> SplashPrompts::ChooseColour(const std::string& title,
                                                       const std::string& initial) {
    const Beneath beneath(*this);
    return inner_.ChooseColour(title, initial);
}

}  // namespace quillfen
