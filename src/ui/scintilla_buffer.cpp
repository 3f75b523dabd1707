#include "ui/scintilla_buffer.h"

#include <Qsci/qsciscintilla.h>
#include <SplitVectorWatcher.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPalette>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/contrast.h"
#include "core/file_io.h"
#include "core/page_scan.h"
#include "ui/editor_accessibility.h"
#include "ui/scintilla_keys.h"

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// A page is read into the control a piece of this size at a time.
constexpr std::size_t kLoadPiece = 1 << 20;
// Room left in the control's storage after a page read into it: for what
// opening it adds (the address line, the end mark a reader of the whole text
// needs) and the first keys typed. Storage that runs out of room is copied
// into a block a sixth larger while the old one is still held, as much
// memory again as the page and its styles.
constexpr std::uint64_t kLoadRoom = 1 << 16;

// Storage for a page of `length` bytes about to be read into the editor,
// and its room.
void AllocatePage(QsciScintillaBase& editor, std::uint64_t length) {
    editor.SendScintilla(Sci::SCI_ALLOCATE, static_cast<unsigned long>(length + kLoadRoom));
}

QFont EditorFont() {
    QFont font;
    if (QFontDatabase::families().contains("MS Sans Serif", Qt::CaseInsensitive)) {
        font.setFamily("MS Sans Serif");
    } else {
        font.setStyleHint(QFont::SansSerif);
        font.setFamily(font.defaultFamily());
    }
    font.setPointSize(8);
    return font;
}

}  // namespace

// Brackets one of the program's operations: reports a user change still
// pending, keeps Scintilla's notifications from reporting the intermediate
// steps, and raises SelChange once at the end if the selection moved.
class ScintillaBuffer::Operation {
  public:
    explicit Operation(ScintillaBuffer& buffer) : buffer_(buffer) {
        buffer_.NoticeSelection();
        ++buffer_.running_;
    }
    ~Operation() {
        --buffer_.running_;
        buffer_.NoticeSelection();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

  private:
    ScintillaBuffer& buffer_;
};

// Hands the control's notices about its text storage to the snapshots. The
// control runs on this thread and tells it before every write to the storage
// and before the storage is given up (grown into a new block, emptied or
// destroyed); a snapshot's reader takes the snapshot's lock for each piece it
// copies, so it never reads a byte that is being changed.
class ScintillaBuffer::StorageWatch : public Scintilla::SplitVectorWatcher<char> {
  public:
    explicit StorageWatch(SnapshotGuard& guard) : guard_(guard) {}
    void Overwriting(const char* storage, ptrdiff_t start, ptrdiff_t end) override {
        guard_.Overwriting(storage + start, storage + end);
    }
    void Releasing(std::vector<char>& storage) override { guard_.Releasing(storage); }

  private:
    SnapshotGuard& guard_;
};

ScintillaBuffer::ScintillaBuffer(QsciScintilla& editor, QObject* parent)
    : QObject(parent),
      editor_(editor),
      colours_(editor),
      units_(editor),
      gap_(editor, [this] { return snapshots_.Reading(); }),
      storageWatch_(std::make_unique<StorageWatch>(snapshots_)) {
    Scintilla::SplitVectorWatcher<char>* watch = storageWatch_.get();
    editor_.SendScintilla(Sci::SCI_SETSTORAGEWATCHER, 0UL, static_cast<void*>(watch));
    QAccessible::installActivationObserver(this);
    Configure();
    UnbindMenuKeys();
    reported_ = {SelStart(), SelLength()};
    editor_.installEventFilter(this);
    editor_.viewport()->installEventFilter(this);
    // Collected colours must land before the text they belong to moves,
    // whoever moves it; Scintilla moves them with the text from then on.
    connect(&editor_, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int change) {
        if (change & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) {
            colours_.Flush();
            emit textChanging();
        }
    });
    // Scintilla reports the user's moves of the caret in these: the selection
    // signal at once for most moves, a typed character right after it lands,
    // and the update notification at the next paint for everything else.
    connect(&editor_, &QsciScintilla::selectionChanged, this, [this] { NoticeSelection(); });
    connect(&editor_, &QsciScintillaBase::SCN_CHARADDED, this, [this] { NoticeSelection(); });
    connect(&editor_, &QsciScintillaBase::SCN_UPDATEUI, this, [this] { NoticeSelection(); });
}

void ScintillaBuffer::Configure() {
    editor_.setUtf8(true);
    // The Enter key writes the page's line end (see FormatChanged), and
    // pasted text takes it too; nothing loaded has its line ends rewritten.
    FormatChanged();
    Send(Sci::SCI_SETPASTECONVERTENDINGS, 1);
    editor_.setFont(EditorFont());
    Send(Sci::SCI_STYLECLEARALL);
    FollowPalette();
    // Line layouts are kept for the lines on the screen only. The widget
    // keeps one for every line of the document once lines wrap, which costs
    // memory in proportion to the page and makes every colour change walk
    // them all.
    Send(Sci::SCI_SETLAYOUTCACHE, Sci::SC_CACHE_PAGE);
    // No annotations are ever shown. Visible ones (the widget's default) make
    // Scintilla lay out every changed line at once when lines wrap, which
    // for a whole page put into the editor takes seconds.
    Send(Sci::SCI_ANNOTATIONSETVISIBLE, Sci::ANNOTATION_HIDDEN);
    Send(Sci::SCI_SETPOSITIONCACHE, kMeasuredRuns);
    accessibilityActiveChanged(QAccessible::isActive());
}

ScintillaBuffer::~ScintillaBuffer() {
    QAccessible::removeActivationObserver(this);
    // A snapshot still being written keeps its own copy from here on.
    snapshots_.Detach();
    editor_.SendScintilla(Sci::SCI_SETSTORAGEWATCHER, 0UL, static_cast<void*>(nullptr));
}

void ScintillaBuffer::SetScreenReader(bool on) {
    readerWanted_ = on;
    accessibilityActiveChanged(QAccessible::isActive());
}

void ScintillaBuffer::accessibilityActiveChanged(bool bridgeActive) {
    const bool active = bridgeActive && readerWanted_;
    SetFullAccessibility(editor_, active);
    // QScintilla passes every insertion and deletion on to assistive
    // technology as a character offset counted from the start of the text:
    // a key typed at the end of a 10 MB page took a tenth of a second. Without
    // such a client, only the notices before each change are asked for, which
    // cost nothing per key; those of colour changes never.
    const unsigned long events =
        active ? Sci::SC_MODEVENTMASKALL & ~(Sci::SC_MOD_CHANGESTYLE | Sci::SC_MOD_CHANGEINDICATOR)
               : Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
    Send(Sci::SCI_SETMODEVENTMASK, events);
}

void ScintillaBuffer::UnbindMenuKeys() {
    // The menu's shortcuts must reach the menu: Scintilla claims every key it
    // has a command for. The alternate keys (Shift+Del, Ctrl+Ins, Shift+Ins)
    // stay bound.
    const QKeyCombination menuKeys[] = {
        Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_V,
        Qt::Key_Delete,       Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_S,
        Qt::CTRL | Qt::Key_E, Qt::Key_F2,           Qt::Key_F3,           Qt::Key_F4,
    };
    UnbindKeys(editor_, menuKeys);
}

void ScintillaBuffer::FollowPalette() {
    const QPalette& palette = editor_.palette();
    const auto value = [](const QColor& colour) {
        return static_cast<long>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
    };
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    // The page's text is held in styles 0 and 1, which look the same (see
    // layout_units.h); the default style fills the rest.
    for (const unsigned long style : {0UL, 1UL, static_cast<unsigned long>(Sci::STYLE_DEFAULT)}) {
        Send(Sci::SCI_STYLESETFORE, style, value(text));
        Send(Sci::SCI_STYLESETBACK, style, value(base));
    }
    Send(Sci::SCI_STYLESETFORE, Sci::STYLE_LINENUMBER, value(palette.color(QPalette::WindowText)));
    Send(Sci::SCI_STYLESETBACK, Sci::STYLE_LINENUMBER, value(palette.color(QPalette::Window)));
    Send(Sci::SCI_SETSELFORE, 1, value(palette.color(QPalette::HighlightedText)));
    Send(Sci::SCI_SETSELBACK, 1, value(palette.color(QPalette::Highlight)));
    Send(Sci::SCI_SETCARETFORE, static_cast<unsigned long>(value(text)));
    colours_.ShowTagsIn(ReadableTagColour({static_cast<std::uint8_t>(base.red()),
                                           static_cast<std::uint8_t>(base.green()),
                                           static_cast<std::uint8_t>(base.blue())}));
}

long ScintillaBuffer::Send(unsigned int message, unsigned long wParam, long lParam) const {
    return editor_.SendScintilla(message, wParam, lParam);
}

std::string_view ScintillaBuffer::TextView() const {
    const Pos length = Length();
    if (length == 0) {
        return {};
    }
    // The pointer stays valid until the next change of the text.
    const auto address = static_cast<std::uintptr_t>(Send(Sci::SCI_GETCHARACTERPOINTER));
    return {reinterpret_cast<const char*>(address), static_cast<std::size_t>(length)};
}

TextPieces ScintillaBuffer::TextInPlace() const {
    const Pos length = Length();
    const Pos gap = std::clamp<Pos>(Send(Sci::SCI_GETGAPPOSITION), 0, length);
    // Neither range reaches over the gap, so neither moves it: the first
    // ends at the gap, the second starts there.
    const auto piece = [this](Pos start, Pos size) -> std::string_view {
        if (size == 0) {
            return {};
        }
        return {reinterpret_cast<const char*>(static_cast<std::uintptr_t>(
                    Send(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), size))),
                static_cast<std::size_t>(size)};
    };
    return {piece(0, gap), piece(gap, length - gap)};
}

std::shared_ptr<const ByteSource> ScintillaBuffer::Snapshot() const {
    const TextPieces text = TextInPlace();
    return snapshots_.Take(text.first, text.second);
}

std::pair<Pos, Pos> ScintillaBuffer::VisibleRange() const {
    // Lines not wrapped yet count as one line on the screen, so the end errs
    // towards the end of the text.
    const long firstLine = Send(Sci::SCI_GETFIRSTVISIBLELINE);
    const long lines = Send(Sci::SCI_LINESONSCREEN) + 2;
    const long start =
        Send(Sci::SCI_POSITIONFROMLINE, Send(Sci::SCI_DOCLINEFROMVISIBLE, firstLine));
    const long lastLine = Send(Sci::SCI_DOCLINEFROMVISIBLE, firstLine + lines);
    const long end = Send(Sci::SCI_POSITIONFROMLINE, lastLine + 1);
    return {std::max(0L, start), end < 0 ? Length() : end};
}

void ScintillaBuffer::NoticeSelection() {
    if (running_ > 0) {
        return;
    }
    gap_.Follow();
    const Selection now{SelStart(), SelLength()};
    if (now != reported_) {
        reported_ = now;
        RaiseSelChange();
    }
}

std::string ScintillaBuffer::Text() const {
    return std::string(TextView());
}

Pos ScintillaBuffer::Length() const {
    return Send(Sci::SCI_GETLENGTH);
}

void ScintillaBuffer::ReplaceRange(Pos start, Pos length, std::string_view text,
                                   std::span<const SplicePiece> pieces) {
    // A view into the editor's own text would move under the replacement.
    // The text is looked at where it stands, so that the check moves nothing.
    const TextPieces own = TextInPlace();
    const auto inside = [&text](std::string_view piece) {
        return !piece.empty() && std::less_equal<>()(piece.data(), text.data()) &&
               std::less<>()(text.data(), piece.data() + piece.size());
    };
    if (!text.empty() && (inside(own.first) || inside(own.second))) {
        ReplaceRange(start, length, std::string(text), pieces);
        return;
    }
    const Pos newLength =
        pieces.empty() ? static_cast<Pos>(text.size()) : SplicedLength(length, pieces);
    // Replacing the target, unlike adding text, leaves the caret where it
    // is: nothing scrolls to the far end of a long text, which would make the
    // editor wrap every line up to there at once.
    colours_.Clear(Length());
    if (!pieces.empty()) {
        // The styles between the pieces stay: what came in before them is
        // marked now, while the keeper still knows where it lies.
        units_.Settle();
    }
    bool kept = false;
    std::vector<std::pair<Pos, Pos>> stale;
    {
        const EditGroup group(*this);
        Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), start + length);
        const char* bytes = text.empty() ? "" : text.data();
        if (pieces.empty()) {
            editor_.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<std::uintptr_t>(text.size()),
                                  bytes);
        } else {
            // Scintilla's Sci_PiecesToReplace, whose pieces are each
            // piece's three positions, one piece after another: the list
            // itself.
            struct PiecesToReplace {
                std::ptrdiff_t length;
                std::ptrdiff_t count;
                const SplicePiece* pieces;
            };
            static_assert(sizeof(SplicePiece) == 3 * sizeof(std::ptrdiff_t) &&
                          sizeof(Pos) == sizeof(std::ptrdiff_t) &&
                          std::is_standard_layout_v<SplicePiece>);
            const PiecesToReplace list{newLength, static_cast<std::ptrdiff_t>(pieces.size()),
                                       pieces.data()};
            stale = StaleAfterPieces(own, start, length, pieces, text);
            kept = editor_.SendScintilla(Sci::SCI_REPLACETARGETPIECES,
                                         reinterpret_cast<std::uintptr_t>(&list), bytes) >= 0;
        }
    }
    if (kept) {
        units_.MarkPieces(start, newLength, stale);
    } else {
        units_.Mark(start, newLength);
    }
}

void ScintillaBuffer::TypeAtCaret(std::string_view text) {
    Operation operation(*this);
    // Outside an undo action Scintilla joins an insertion right after the
    // last one to it, as it does with typed characters.
    editor_.SendScintilla(Sci::SCI_ADDTEXT, static_cast<std::uintptr_t>(text.size()), text.data());
}

void ScintillaBuffer::SetText(std::string_view text) {
    Operation operation(*this);
    ReplaceRange(0, Length(), text);
    ShowStart();
}

void ScintillaBuffer::ShowStart() {
    // The caret goes to the start and the view to the top without Scintilla
    // scrolling the caret into view, which lays out the caret's line at once:
    // for a page that is one long line, seconds before the window shows, and
    // the same again once it has its final size.
    Send(Sci::SCI_SETEMPTYSELECTION, 0);
    Send(Sci::SCI_SETFIRSTVISIBLELINE, 0);
    Send(Sci::SCI_SETXOFFSET, 0);
}

void ScintillaBuffer::SpliceText(Pos start, Pos length, std::string_view text) {
    Splice(start, length, text, {});
}

void ScintillaBuffer::SplicePieces(Pos start, Pos length, std::span<const SplicePiece> pieces,
                                   std::string_view bytes) {
    Splice(start, length, bytes, pieces);
}

void ScintillaBuffer::Splice(Pos start, Pos length, std::string_view text,
                             std::span<const SplicePiece> pieces) {
    Operation operation(*this);
    start = std::clamp<Pos>(start, 0, Length());
    length = std::clamp<Pos>(length, 0, Length() - start);
    const Pos anchor = Send(Sci::SCI_GETANCHOR);
    const Pos caret = Send(Sci::SCI_GETCURRENTPOS);
    const Pos newLength =
        pieces.empty() ? static_cast<Pos>(text.size()) : SplicedLength(length, pieces);
    const SelectionSpan place = SpanAfterSplice({std::min(anchor, caret), std::max(anchor, caret)},
                                                start, length, newLength);
    const long firstShown = Send(Sci::SCI_GETFIRSTVISIBLELINE);
    const long topLine = Send(Sci::SCI_DOCLINEFROMVISIBLE, firstShown);
    const long topPart = firstShown - Send(Sci::SCI_VISIBLEFROMDOCLINE, topLine);
    const long xOffset = Send(Sci::SCI_GETXOFFSET);
    const long lastChanged =
        Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start + length));
    const long lines = Send(Sci::SCI_GETLINECOUNT);

    ReplaceRange(start, length, text, pieces);

    // Neither call scrolls; the selection keeps its direction.
    const bool forward = caret >= anchor;
    Send(Sci::SCI_SETANCHOR, static_cast<unsigned long>(forward ? place.from : place.to));
    Send(Sci::SCI_SETCURRENTPOS, static_cast<unsigned long>(forward ? place.to : place.from));
    // Lines wholly after the replaced bytes move by the lines they added.
    const long newTop =
        topLine > lastChanged ? topLine + Send(Sci::SCI_GETLINECOUNT) - lines : topLine;
    Send(Sci::SCI_SETFIRSTVISIBLELINE,
         static_cast<unsigned long>(Send(Sci::SCI_VISIBLEFROMDOCLINE, newTop) + topPart));
    Send(Sci::SCI_SETXOFFSET, static_cast<unsigned long>(xOffset));
    if (anchor != 0 || caret != 0) {
        // The text counts as assigned and the caret as put back: the
        // notification comes even when the place did not move.
        reported_ = {-1, -1};
    }
}

Pos ScintillaBuffer::SelStart() const {
    return Send(Sci::SCI_GETSELECTIONSTART);
}

bool ScintillaBuffer::SetSelStart(Pos start) {
    if (start < 0) {
        return false;
    }
    Operation operation(*this);
    const Pos caret = std::min(start, Length());
    if (viewHeld_ > 0) {
        Send(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
    } else {
        Send(Sci::SCI_SETSEL, static_cast<unsigned long>(caret), caret);
    }
    return true;
}

Pos ScintillaBuffer::SelLength() const {
    return Send(Sci::SCI_GETSELECTIONEND) - SelStart();
}

bool ScintillaBuffer::SetSelLength(Pos length) {
    if (length < 0) {
        return false;
    }
    Operation operation(*this);
    const Pos start = SelStart();
    const Pos end = start + std::min(length, Length() - start);
    // Selected the usual way, the text would also become the window
    // system's primary selection, which copies it: a whole page selected and
    // given back, as after a tag scan, cost a key tens of milliseconds. The
    // program's own selections leave the primary selection to the user's.
    // Cleared first, a rectangle or several selections the user made become
    // one plain stretch, as SCI_SETSEL makes them.
    Send(Sci::SCI_CLEARSELECTIONS);
    Send(Sci::SCI_SETSELECTION, static_cast<unsigned long>(end), start);
    if (viewHeld_ == 0) {
        Send(Sci::SCI_SCROLLCARET);
    }
    return true;
}

ScintillaBuffer::ViewHold::ViewHold(ScintillaBuffer& buffer) : buffer_(buffer) {
    ++buffer_.viewHeld_;
}

ScintillaBuffer::ViewHold::~ViewHold() {
    if (--buffer_.viewHeld_ == 0) {
        buffer_.Send(Sci::SCI_SCROLLCARET);
    }
}

std::string ScintillaBuffer::SelText() const {
    const Pos length = SelLength();
    if (length == 0) {
        return {};
    }
    const auto address = static_cast<std::uintptr_t>(
        Send(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(SelStart()), length));
    return std::string(reinterpret_cast<const char*>(address), static_cast<std::size_t>(length));
}

void ScintillaBuffer::SetSelText(std::string_view text) {
    Operation operation(*this);
    const Pos start = SelStart();
    {
        const EditGroup group(*this);
        Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), start + SelLength());
        editor_.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<std::uintptr_t>(text.size()),
                              text.empty() ? "" : text.data());
    }
    const Pos caret = start + static_cast<Pos>(text.size());
    // Scintilla stretches a colour over text put inside or right after it;
    // new text comes in black.
    if (caret > start) {
        colours_.Colour(start, caret - start, kBlack);
        units_.Mark(start, caret - start);
    }
    Send(Sci::SCI_SETSEL, static_cast<unsigned long>(caret), caret);
}

void ScintillaBuffer::SetSelColor(Rgb colour) {
    ColorRange(SelStart(), SelLength(), colour);
}

void ScintillaBuffer::ColorRange(Pos start, Pos length, Rgb colour) {
    const Pos total = Length();
    if (start < 0 || length <= 0 || start >= total) {
        return;
    }
    colours_.Colour(start, std::min(length, total - start), colour);
}

Rgb ScintillaBuffer::ColorAt(Pos position) const {
    if (position < 0 || position >= Length()) {
        return kBlack;
    }
    return colours_.ColourAt(position);
}

IoResult ScintillaBuffer::LoadFile(const std::string& path) {
    Operation operation(*this);
    // Given back should the read fail once it has begun; usually the empty
    // page of a new window. Nothing else holds a copy of the page: it goes
    // into the control a piece at a time, into storage of its size, with no
    // copy for the undo history either, so that opening a page needs little
    // more memory than holding it.
    std::optional<std::string> before;
    const Pos anchor = Send(Sci::SCI_GETANCHOR);
    const Pos caret = Send(Sci::SCI_GETCURRENTPOS);
    Utf8PageScan scan;
    bool kept = true;
    std::optional<std::uint64_t> unallocated;
    Send(Sci::SCI_SETUNDOCOLLECTION, 0);
    IoResult result = ReadFilePieces(
        path, kMaxPageBytes, kLoadPiece,
        [&](std::uint64_t size) {
            before = Text();
            colours_.Clear(Length());
            ReplaceRange(0, Length(), {});
            unallocated = size;
        },
        [&](std::string_view piece) {
            kept = scan.Add(piece);
            if (!kept) {
                return false;
            }
            // Storage of the file's size once its first piece is found to be
            // UTF-8: a page in another encoding gets storage of its decoded
            // size instead.
            if (unallocated) {
                AllocatePage(editor_, *std::exchange(unallocated, std::nullopt));
            }
            editor_.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<std::uintptr_t>(piece.size()),
                                  piece.data());
            return true;
        });
    std::optional<PageFormat> format = result && kept ? scan.Finish() : std::nullopt;
    if (result && !format) {
        // A page in another encoding is decoded whole.
        OpenedPage page;
        result = ReadPage(path, page, kMaxPageBytes);
        if (result) {
            ReplaceRange(0, Length(), {});
            AllocatePage(editor_, page.text.size());
            ReplaceRange(0, Length(), page.text);
            format = page.format;
        }
    }
    if (!result) {
        if (before) {
            ReplaceRange(0, Length(), *before);
            Send(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
        }
        Send(Sci::SCI_SETUNDOCOLLECTION, 1);
        return result;
    }
    units_.Mark(0, Length());
    ShowStart();
    Send(Sci::SCI_SETUNDOCOLLECTION, 1);
    // A freshly opened page starts a new history.
    ClearUndoHistory();
    SetFormat(*format);
    return result;
}

IoResult ScintillaBuffer::SaveFile(const std::string& path) const {
    return WritePage(path);
}

void ScintillaBuffer::FormatChanged() {
    // Return and the editor's own paste write the page's line end.
    static constexpr int kModes[] = {Sci::SC_EOL_CRLF, Sci::SC_EOL_LF, Sci::SC_EOL_CR};
    Send(Sci::SCI_SETEOLMODE, kModes[static_cast<int>(Format().lineEnd)]);
}

void ScintillaBuffer::SetFocus() {
    // Typing goes on in the document even when a tool window button was the
    // last thing clicked, so the editor's window becomes the active one.
    if (editor_.isVisible()) {
        editor_.window()->activateWindow();
    }
    editor_.setFocus(Qt::OtherFocusReason);
}

bool ScintillaBuffer::HasFocus() const {
    return editor_.hasFocus();
}

bool ScintillaBuffer::CanUndo() const {
    return Send(Sci::SCI_CANUNDO) != 0;
}

bool ScintillaBuffer::CanRedo() const {
    return Send(Sci::SCI_CANREDO) != 0;
}

void ScintillaBuffer::Undo() {
    Operation operation(*this);
    Send(Sci::SCI_UNDO);
}

void ScintillaBuffer::Redo() {
    Operation operation(*this);
    Send(Sci::SCI_REDO);
}

void ScintillaBuffer::ClearUndoHistory() {
    Send(Sci::SCI_EMPTYUNDOBUFFER);
}

void ScintillaBuffer::BeginEditGroup() {
    Send(Sci::SCI_BEGINUNDOACTION);
}

void ScintillaBuffer::EndEditGroup() {
    Send(Sci::SCI_ENDUNDOACTION);
}

bool ScintillaBuffer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A chord with Ctrl or Alt types nothing: the editor gets it without
        // its text, so it runs the command bound to it, if any, and no letter.
        if (key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier) &&
            !key->text().isEmpty()) {
            QKeyEvent bare(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                           key->nativeVirtualKey(), key->nativeModifiers(), QString(),
                           key->isAutoRepeat(), static_cast<quint16>(key->count()));
            QCoreApplication::sendEvent(&editor_, &bare);
            key->setAccepted(bare.isAccepted());
            return true;
        }
        RaiseKeyDown();
    } else if (watched == &editor_ && event->type() == QEvent::PaletteChange) {
        FollowPalette();
    } else if (watched == editor_.viewport() && event->type() == QEvent::Paint) {
        const auto [from, to] = VisibleRange();
        emit aboutToDraw(from, to);
        colours_.FlushRange(from, to);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quillfen
