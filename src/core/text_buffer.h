#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/editor_buffer.h"

namespace quillfen {

// The document held in memory, with no window: the model every piece of
// document logic is tested against. Its undo history keeps, for each step,
// the bytes each change replaced and the bytes it put in.
class TextBuffer final : public EditorBuffer {
  public:
    TextBuffer() = default;

    std::string Text() const override { return text_; }
    std::string_view TextView() const override { return text_; }
    Pos Length() const override { return static_cast<Pos>(text_.size()); }
    std::shared_ptr<const ByteSource> Snapshot() const override {
        return std::make_shared<StringSource>(text_);
    }
    void SetText(std::string_view text) override;
    void SpliceText(Pos start, Pos length, std::string_view text) override;

    Pos SelStart() const override { return selStart_; }
    [[nodiscard]] bool SetSelStart(Pos start) override;
    Pos SelLength() const override { return selLength_; }
    [[nodiscard]] bool SetSelLength(Pos length) override;

    std::string SelText() const override;
    void SetSelText(std::string_view text) override;

    void SetSelColor(Rgb colour) override;
    void ColorRange(Pos start, Pos length, Rgb colour) override;
    Rgb ColorAt(Pos position) const override;

    [[nodiscard]] IoResult LoadFile(const std::string& path) override;
    [[nodiscard]] IoResult SaveFile(const std::string& path) const override;

    void SetFocus() override { focused_ = true; }
    bool HasFocus() const override { return focused_; }

    bool CanUndo() const override { return !undo_.empty(); }
    bool CanRedo() const override { return !redo_.empty(); }
    void Undo() override;
    void Redo() override;
    void ClearUndoHistory() override;
    // Takes the focus away, as another window becoming active would.
    void LoseFocus() { focused_ = false; }

    // Simulates a key going down in the editor (raises KeyDown only).
    void PressKey() const { RaiseKeyDown(); }

  protected:
    void BeginEditGroup() override { ++groups_; }
    void EndEditGroup() override;

  private:
    // One change: `removed` bytes at `at` gave way to `inserted`.
    struct Change {
        Pos at = 0;
        std::string removed;
        std::string inserted;
    };
    using Step = std::vector<Change>;

    // The whole text has been replaced by new, all black text.
    void Replaced();
    // Replaces `length` bytes at `start` by `text`, new bytes black, as one
    // change of the history.
    void Replace(Pos start, Pos length, std::string_view text);
    // Puts a step of one history into effect backwards or forwards and
    // moves it to the other; the caret goes to the end of its last change.
    void Apply(std::vector<Step>& from, std::vector<Step>& to, bool backwards);

    std::string text_;
    // One colour per byte of the text, or empty while every byte is black:
    // new text costs nothing to colour, and neither does a whole-text reset.
    std::vector<Rgb> colours_;
    Pos selStart_ = 0;
    Pos selLength_ = 0;
    bool focused_ = false;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    int groups_ = 0;
    // A group is open and its step is on top of undo_.
    bool grouping_ = false;
};

}  // namespace quillfen
