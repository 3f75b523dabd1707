#pragma once

#include <functional>

#include "core/prompts.h"

namespace quillfen {

class HTML_Splash;

// The prompts of the run, which show every message box and file dialog
// above the splash window while it is up: the splash steps out of the band
// of windows that stay on top, beneath every other window, for as long as
// the box is open, and comes back into the band after it. Once the splash is
// gone they are the prompts they wrap.
class SplashPrompts : public Prompts {
  public:
    // `splash` gives the splash window while there is one, else null.
    SplashPrompts(Prompts& inner, std::function<HTML_Splash*()> splash)
        : inner_(inner), splash_(std::move(splash)) {}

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
    // The splash beneath from its making to its end.
    class Beneath {
      public:
        explicit Beneath(SplashPrompts& prompts);
        ~Beneath();
        Beneath(const Beneath&) = delete;
        Beneath& operator=(const Beneath&) = delete;

      private:
        SplashPrompts& prompts_;
        HTML_Splash* splash_ = nullptr;
    };

    Prompts& inner_;
    std::function<HTML_Splash*()> splash_;
    // Boxes open now, one inside another.
    int open_ = 0;
};

}  // namespace quillfen
