#pragma once

#include <QAccessible>
#include <QObject>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/editor_buffer.h"
#include "core/text_snapshot.h"
#include "ui/gap_follower.h"
#include "ui/layout_units.h"
#include "ui/scintilla_colours.h"

class QsciScintilla;

namespace quillfen {

// The largest page the editor control holds, measured with QScintilla 2.13
// and its default document, which keeps positions in 32 bits: pages of
// 2,147,483,600 bytes load and show and pages of 2,147,483,640 bytes load,
// while one of 2,147,483,647 bytes makes the control fail to allocate memory
// as it is loaded, and larger ones crash it when they are first painted. A
// larger page is refused from its size, before a byte of it is read.
inline constexpr Pos kMaxPageBytes = 2'147'483'640;

// The document held by a QsciScintilla editor. The bytes go to and from the
// widget with explicit lengths, so NULs, bare CRs and LFs and invalid UTF-8
// survive exactly; they are displayed as UTF-8.
//
// Construction configures the editor: its font, UTF-8 display, Return and
// paste in the page's line end (loaded line ends are left as they are), the
// colour indicator, line layouts kept for the screen only, and the removal of
// Scintilla's bindings for the keys the menu owns. Don't change the editor's
// font or styles afterwards (the text is measured in two styles that must
// look the same, see layout_units.h), and set its wrap mode before:
// QsciScintilla::setWrapMode resets the layout cache.
//
// SelChange is raised before each operation of this class returns, once, when
// the selection ended up other than before; for the user's own typing,
// clicking and undoing it follows Scintilla's notifications. KeyDown is raised
// for every key press, before the editor sees the key.
class ScintillaBuffer : public QObject,
                        public EditorBuffer,
                        private QAccessible::ActivationObserver {
    Q_OBJECT

  public:
    explicit ScintillaBuffer(QsciScintilla& editor, QObject* parent = nullptr);
    ~ScintillaBuffer() override;

    QsciScintilla& Editor() { return editor_; }

    // While one lives, the program's own selections leave the view where it
    // is; when it ends, the caret is brought into view once. For steps that
    // select text only to give the selection back at once.
    class ViewHold {
      public:
        explicit ViewHold(ScintillaBuffer& buffer);
        ~ViewHold();
        ViewHold(const ViewHold&) = delete;
        ViewHold& operator=(const ViewHold&) = delete;

      private:
        ScintillaBuffer& buffer_;
    };

    std::string Text() const override;
    std::string_view TextView() const override;
    TextPieces TextInPlace() const override;
    Pos Length() const override;
    // Copies nothing: the control tells the guard before it writes or gives
    // up its storage.
    std::shared_ptr<const ByteSource> Snapshot() const override;
    void SetText(std::string_view text) override;
    void SpliceText(Pos start, Pos length, std::string_view text) override;
    void SplicePieces(Pos start, Pos length, std::span<const SplicePiece> pieces,
                      std::string_view bytes) override;

    Pos SelStart() const override;
    [[nodiscard]] bool SetSelStart(Pos start) override;
    Pos SelLength() const override;
    [[nodiscard]] bool SetSelLength(Pos length) override;

    std::string SelText() const override;
    void SetSelText(std::string_view text) override;

    void SetSelColor(Rgb colour) override;
    void ColorRange(Pos start, Pos length, Rgb colour) override;
    Rgb ColorAt(Pos position) const override;

    [[nodiscard]] IoResult LoadFile(const std::string& path) override;
    [[nodiscard]] IoResult SaveFile(const std::string& path) const override;

    void SetFocus() override;
    bool HasFocus() const override;

    bool CanUndo() const override;
    bool CanRedo() const override;
    void Undo() override;
    void Redo() override;
    void ClearUndoHistory() override;

    // Adds `text` at the caret as typing does and leaves the caret after it:
    // undone in one step with the characters typed just before it.
    void TypeAtCaret(std::string_view text);

    // Whether a screen reader is on (ScreenReaderWatch); taken as on until told.
    void SetScreenReader(bool on);

  signals:
    // Just before each insertion into or deletion from the text, whoever
    // makes it: typing, pasting, undoing or the program's own operations.
    // Cheap enough to follow every key.
    void textChanging();
    // Just before the editor draws the lines from `from` to `to`: colours
    // set now are drawn with them.
    void aboutToDraw(Pos from, Pos to);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormatChanged() override;
    void BeginEditGroup() override;
    void EndEditGroup() override;

  private:
    // Gives the editor the accessibility interface and the notifications of
    // text changes that an assistive technology client needs, only while the
    // toolkit's bridge to one is active and a screen reader is wanted.
    void accessibilityActiveChanged(bool bridgeActive) override;

  private:
    struct Selection {
        Pos start = 0;
        Pos length = 0;
        friend bool operator==(const Selection&, const Selection&) = default;
    };
    class Operation;
    class StorageWatch;

    void Configure();
    // The text, background, selection, caret, line-number margin and tag
    // colours from the editor's palette; again whenever the palette changes.
    void FollowPalette();
    void UnbindMenuKeys();
    // Raises SelChange when the selection differs from the one last reported,
    // and has the gap follow the caret; silent while one of this class's
    // operations is running.
    void NoticeSelection();
    // Replaces [start, start + length) with `text` as one undo step, every
    // byte black, as a new text has it; where `pieces` say which stretches
    // change, `text` holds only what they become, one after another, and
    // the lines between them keep their layout. The caret is the caller's
    // business.
    void ReplaceRange(Pos start, Pos length, std::string_view text,
                      std::span<const SplicePiece> pieces = {});
    void Splice(Pos start, Pos length, std::string_view text, std::span<const SplicePiece> pieces);
    // The caret at the start of the text, the view at its top-left corner.
    void ShowStart();
    // From the start of the first line the editor shows to the end of the
    // last.
    std::pair<Pos, Pos> VisibleRange() const;
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;

    QsciScintilla& editor_;
    ScintillaColours colours_;
    LayoutUnitsKeeper units_;
    mutable SnapshotGuard snapshots_;
    // Put off while a snapshot is read, which would copy what it moves.
    GapFollower gap_;
    std::unique_ptr<StorageWatch> storageWatch_;
    bool readerWanted_ = true;
    Selection reported_;
    int running_ = 0;
    int viewHeld_ = 0;
};

}  // namespace quillfen
