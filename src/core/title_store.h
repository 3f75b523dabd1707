#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quillfen {

// The document's title as the program keeps it: filled from the TITLE element
// by New, Open and the Document Settings window, edited by the user there, and
// read by the address line. Every change of its text is announced.
class TitleStore {
  public:
    using Handler = std::function<void()>;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        for (const auto& handler : changed_) {
            handler();
        }
    }
    void OnChanged(Handler handler) { changed_.push_back(std::move(handler)); }

  private:
    std::string text_;
    std::vector<Handler> changed_;
};

}  // namespace quillfen
