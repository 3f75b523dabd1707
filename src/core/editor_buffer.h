#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "core/page_format.h"

namespace quillfen {

// Byte offsets into the document. Pages are byte strings of any size.
using Pos = std::int64_t;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBrightBlue{0, 0, 255};

// The document as the program sees it: the whole text, one caret with a
// selection, a colour per byte, whole-file transfer and the keyboard focus.
// TextBuffer holds it in memory; ScintillaBuffer binds it to the editor widget.
//
// SelChange is raised before the operation that caused it returns, and only
// when SelStart or SelLength ends up other than before (SpliceText, which
// stands for an assignment of the whole text, raises it as that would). KeyDown
// is raised for every key before it acts.
class EditorBuffer {
  public:
    using Handler = std::function<void()>;

    virtual ~EditorBuffer() = default;

    virtual std::string Text() const = 0;
    // The whole text without a copy, for reading it through; valid until the
    // text next changes.
    virtual std::string_view TextView() const = 0;
    virtual Pos Length() const = 0;
    // Replaces the whole text; the caret goes to 0 with an empty selection.
    virtual void SetText(std::string_view text) = 0;
    // Assigns the text that results from replacing `length` bytes at `start`
    // (both inside the text) by `text`, without copying the bytes around
    // them, and keeps the user's place: the caret and the selection stand
    // where SpanAfterSplice puts them, and the editor's view stays on the same
    // lines. Every byte is black afterwards, and SelChange is raised as
    // assigning the text and putting the caret back would raise it: unless
    // the caret stood at 0 with nothing selected.
    virtual void SpliceText(Pos start, Pos length, std::string_view text) = 0;

    virtual Pos SelStart() const = 0;
    // Moves the caret and empties the selection. A value past the end is taken
    // as the end; a negative value is refused and changes nothing.
    [[nodiscard]] virtual bool SetSelStart(Pos start) = 0;

    virtual Pos SelLength() const = 0;
    // Selects from SelStart, cut at the end of the text; negative is refused.
    [[nodiscard]] virtual bool SetSelLength(Pos length) = 0;

    virtual std::string SelText() const = 0;
    // Replaces the selection (or inserts at the caret) and leaves the caret
    // right after the new text with an empty selection.
    virtual void SetSelText(std::string_view text) = 0;

    // Colours the selected bytes; moves nothing and raises nothing.
    virtual void SetSelColor(Rgb colour) = 0;
    // Colours a range without touching the selection (cut at the end of the
    // text); the way whole-document colouring avoids moving the caret per run.
    virtual void ColorRange(Pos start, Pos length, Rgb colour) = 0;
    virtual Rgb ColorAt(Pos position) const = 0;

    // Whole-file transfer. The text is UTF-8: a load decodes the file's bytes
    // from the page's encoding (OpenPage decides it and the line end), a
    // save encodes them back, so bytes nobody changed come back exactly. A
    // failed load leaves the text as it was; a failed save leaves the file
    // as it was.
    [[nodiscard]] virtual IoResult LoadFile(const std::string& path) = 0;
    [[nodiscard]] virtual IoResult SaveFile(const std::string& path) const = 0;

    // The page's encoding and line end, as the last load found them; a new
    // buffer holds a new page. A change of encoding starts a new undo
    // history: the text before it belongs to another page.
    const PageFormat& Format() const { return format_; }
    void SetFormat(const PageFormat& format);
    // The page's bytes as a save writes them; none when the encoding has no
    // converter here.
    std::optional<std::string> PageBytes() const;
    // The same without a copy where the page is UTF-8: a view of the text,
    // or of `encoded`, which then holds the page's bytes. The text itself
    // should the encoding have no converter here.
    std::string_view PageBytesView(std::string& encoded) const;
    // Shows the page's bytes decoded as `encoding` instead: the bytes a save
    // writes stay the same. The caret goes to the start of its line and the
    // undo history starts anew. False, and nothing changes, when that
    // encoding cannot carry these bytes exactly.
    [[nodiscard]] bool Reinterpret(Encoding encoding);

    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;

    // Forgets what undo could take back: the page as it stands starts a new
    // history (LoadFile does this by itself).
    virtual void ClearUndoHistory() = 0;

    void OnKeyDown(Handler handler) { keyDownHandlers_.push_back(std::move(handler)); }
    void OnSelChange(Handler handler) { selChangeHandlers_.push_back(std::move(handler)); }

  protected:
    void RaiseKeyDown() const;
    void RaiseSelChange() const;
    // The page format changed.
    virtual void FormatChanged() {}
    // LoadFile and SaveFile over the text's own storage. A page whose file,
    // or whose text once decoded, is larger than `maxBytes` is refused.
    [[nodiscard]] IoResult ReadPage(const std::string& path, OpenedPage& page,
                                    std::uint64_t maxBytes = kNoSizeLimit) const;
    [[nodiscard]] IoResult WritePage(const std::string& path) const;

  private:
    PageFormat format_;
    std::vector<Handler> keyDownHandlers_;
    std::vector<Handler> selChangeHandlers_;
};

// The two ends of a selection (or a caret, when they meet), from <= to.
struct SelectionSpan {
    Pos from = 0;
    Pos to = 0;
};

// Where a selection stands once `removed` bytes at `at` have been replaced by
// `inserted` bytes. Ends before the replaced bytes stay, ends after them move
// by the change in length, and an end inside them keeps its offset, cut at
// the end of the new bytes. Where bytes are only inserted, a selection or a
// caret that begins at that point moves past them and one that ends there
// stays before them.
SelectionSpan SpanAfterSplice(SelectionSpan span, Pos at, Pos removed, Pos inserted);

// Raises SelChange on destruction when the selection differs from the one at
// construction; wrap every operation that may move the caret in one of these.
class SelChangeGuard {
  public:
    using Raise = std::function<void()>;
    SelChangeGuard(const EditorBuffer& buffer, Raise raise)
        : buffer_(buffer),
          raise_(std::move(raise)),
          start_(buffer.SelStart()),
          length_(buffer.SelLength()) {}
    ~SelChangeGuard() {
        if (buffer_.SelStart() != start_ || buffer_.SelLength() != length_) {
            raise_();
        }
    }
    SelChangeGuard(const SelChangeGuard&) = delete;
    SelChangeGuard& operator=(const SelChangeGuard&) = delete;

  private:
    const EditorBuffer& buffer_;
    Raise raise_;
    Pos start_;
    Pos length_;
};

}  // namespace quillfen
