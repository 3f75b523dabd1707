#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor_page.h"

namespace quillfen {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBrightBlue{0, 0, 255};

// What the user sees of the page and does to it: one caret with a
// selection, the text at the caret, a colour per byte (never saved, never
// undone), the keyboard focus and the keys.
//
// SelChange is raised before the operation that caused it returns, and only
// when SelStart or SelLength ends up other than before (EditorPage's
// SpliceText, which stands for an assignment of the whole text, raises it as
// that would). KeyDown is raised for every key before it acts.
class EditorView {
  public:
    using Handler = std::function<void()>;

    virtual ~EditorView() = default;

    virtual Pos SelStart() const = 0;
    // Moves the caret and empties the selection. A value past the end is taken
    // as the end; a negative value is refused and changes nothing.
    [[nodiscard]] virtual bool SetSelStart(Pos start) = 0;

    virtual Pos SelLength() const = 0;
    // Selects from SelStart, cut at the end of the text; negative is refused.
    [[nodiscard]] virtual bool SetSelLength(Pos length) = 0;

    virtual std::string SelText() const = 0;
    // Replaces the selection (or inserts at the caret) as one undo step and
    // leaves the caret right after the new text with an empty selection.
    virtual void SetSelText(std::string_view text) = 0;

    // Colours the selected bytes; moves nothing and raises nothing.
    virtual void SetSelColor(Rgb colour) = 0;
    // Colours a range without touching the selection (cut at the end of the
    // text); the way whole-document colouring avoids moving the caret per run.
    virtual void ColorRange(Pos start, Pos length, Rgb colour) = 0;
    virtual Rgb ColorAt(Pos position) const = 0;

    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;

    void OnKeyDown(Handler handler) { keyDownHandlers_.push_back(std::move(handler)); }
    void OnSelChange(Handler handler) { selChangeHandlers_.push_back(std::move(handler)); }

  protected:
    void RaiseKeyDown() const;
    void RaiseSelChange() const;

  private:
    std::vector<Handler> keyDownHandlers_;
    std::vector<Handler> selChangeHandlers_;
};

// Raises SelChange on destruction when the selection differs from the one at
// construction; wrap every operation that may move the caret in one of these.
class SelChangeGuard {
  public:
    using Raise = std::function<void()>;
    SelChangeGuard(const EditorView& view, Raise raise)
        : view_(view),
          raise_(std::move(raise)),
          start_(view.SelStart()),
          length_(view.SelLength()) {}
    ~SelChangeGuard() {
        if (view_.SelStart() != start_ || view_.SelLength() != length_) {
            raise_();
        }
    }
    SelChangeGuard(const SelChangeGuard&) = delete;
    SelChangeGuard& operator=(const SelChangeGuard&) = delete;

  private:
    const EditorView& view_;
    Raise raise_;
    Pos start_;
    Pos length_;
};

}  // namespace quillfen
