#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/atomic_writer.h"
#include "core/byte_source.h"
#include "core/file_io.h"
#include "core/page_format.h"

namespace quillfen {

// Byte offsets into the document. Pages are byte strings of any size.
using Pos = std::int64_t;

// One stretch of a splice that changes: `length` bytes at `start` (counted
// from the start of the splice) give way to `newLength` new bytes. Between
// such stretches the splice keeps the old bytes.
struct SplicePiece {
    Pos start = 0;
    Pos length = 0;
    Pos newLength = 0;
    friend bool operator==(const SplicePiece&, const SplicePiece&) = default;
};

// What `old` becomes where each of `pieces` (in order, counted from the
// start of `old`) gives way to the next of `bytes`, which holds what they
// become one after another; and the length of that.
std::string SplicedPieces(std::string_view old, std::span<const SplicePiece> pieces,
                          std::string_view bytes);
Pos SplicedLength(Pos length, std::span<const SplicePiece> pieces);

// The text as an editor keeps it, without a copy: `first` followed by
// `second`.
struct TextPieces {
    std::string_view first;
    std::string_view second;
    // The bytes [from, to) of that text, clamped to it, copied into one
    // piece.
    std::string Copy(Pos from, Pos to) const;
};

// What a save of the page writes, taken when the save begins, so that it can
// be written on another thread while the page goes on changing.
struct PageWrite {
    // The file's bytes: the text in the page's encoding.
    std::shared_ptr<const ByteSource> bytes;
    // The editor's own text, as it is kept for recovery.
    std::shared_ptr<const ByteSource> text;
    WriteOptions options;
};

// The page the editor holds: its whole text, its encoding and line end,
// whole-file transfer and its undo history. What the user sees of it (the
// caret, the selection, the colours, the focus and the keys) is the
// EditorView.
class EditorPage {
  public:
    virtual ~EditorPage() = default;

    virtual std::string Text() const = 0;
    // The whole text without a copy, for reading it through; valid until the
    // text next changes.
    virtual std::string_view TextView() const = 0;
    // The whole text where it stands, in the pieces the editor keeps it in:
    // unlike TextView it moves nothing, so the next change at the caret costs
    // what it did before. Valid until the text next changes.
    virtual TextPieces TextInPlace() const { return {TextView(), {}}; }
    virtual Pos Length() const = 0;
    // The whole text as it stands now, to be read on any thread while the
    // text goes on changing; it copies no more than it must.
    virtual std::shared_ptr<const ByteSource> Snapshot() const = 0;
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
    // The same splice given only what changes: each of `pieces` (in order)
    // gives way to the next of `bytes`, which holds what they become one
    // after another, and the bytes between them stay. An editor can keep
    // those as they were, their lines laid out included.
    virtual void SplicePieces(Pos start, Pos length, std::span<const SplicePiece> pieces,
                              std::string_view bytes);

    // Whole-file transfer. The text is UTF-8: a load decodes the file's bytes
    // from the page's encoding (OpenPage decides it and the line end), a
    // save encodes them back, so bytes nobody changed come back exactly. A
    // failed load leaves the text as it was; a failed save leaves the file
    // as it was.
    [[nodiscard]] virtual IoResult LoadFile(const std::string& path) = 0;
    [[nodiscard]] virtual IoResult SaveFile(const std::string& path) const = 0;
    // How a save writes the file: where a rewrite in place keeps its backup,
    // and whom it tells before it begins.
    void SetSaveOptions(WriteOptions options) { saveOptions_ = std::move(options); }
    // The page as a save writes it, taken now; it fails, with the reason,
    // when the page's encoding cannot write it. A UTF-8 page is not copied.
    [[nodiscard]] IoResult PrepareWrite(PageWrite& write) const;

    // The page's encoding and line end, as the last load found them; a new
    // buffer holds a new page. A change of encoding starts a new undo
    // history: the text before it belongs to another page.
    const PageFormat& Format() const { return format_; }
    void SetFormat(const PageFormat& format);
    // The page's bytes as a save writes them; none when the encoding has no
    // converter here or cannot write a character of the text.
    std::optional<std::string> PageBytes() const;
    // Where the first character stands that the page's encoding cannot
    // write (see EncodePage), if one does; a save of the page then fails
    // and writes nothing.
    std::optional<Pos> UnwritableAt() const;
    // The same without a copy where the page is UTF-8: a view of the text,
    // or of `encoded`, which then holds the page's bytes. The text itself
    // should the encoding have no converter here.
    std::string_view PageBytesView(std::string& encoded) const;

    // The undo history. Each change of the text is one step (an assignment,
    // a splice, a replaced selection, a typed key), or the changes made while
    // an EditGroup lives. Undo takes the last step back, Redo does the last
    // step taken back again; a new change forgets what Redo could do. The
    // caret goes to the changed text.
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Forgets what undo could take back: the page as it stands starts a new
    // history (LoadFile does this by itself).
    virtual void ClearUndoHistory() = 0;

    // While one lives, every change of the page belongs to one undo step.
    // Groups nest: the outermost one makes the step.
    class EditGroup {
      public:
        explicit EditGroup(EditorPage& page) : page_(page) { page_.BeginEditGroup(); }
        ~EditGroup() { page_.EndEditGroup(); }
        EditGroup(const EditGroup&) = delete;
        EditGroup& operator=(const EditGroup&) = delete;

      private:
        EditorPage& page_;
    };

  protected:
    // Only an EditGroup opens and closes a group.
    virtual void BeginEditGroup() = 0;
    virtual void EndEditGroup() = 0;
    // The page format changed.
    virtual void FormatChanged() {}
    // LoadFile and SaveFile over the text's own storage. A page whose file,
    // or whose text once decoded, is larger than `maxBytes` is refused.
    [[nodiscard]] IoResult ReadPage(const std::string& path, OpenedPage& page,
                                    std::uint64_t maxBytes = kNoSizeLimit) const;
    [[nodiscard]] IoResult WritePage(const std::string& path) const;

  private:
    PageFormat format_;
    WriteOptions saveOptions_;
};

}  // namespace quillfen
