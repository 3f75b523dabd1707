#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/editor_buffer.h"
#include "core/file_io.h"
#include "core/page_encoding.h"
#include "core/prompts.h"
#include "core/recovery_store.h"
#include "document/page_watch.h"

namespace quillfen {

class RecoveryKeeper;

// Where the unsaved text is kept for recovery.
struct RecoveryPlace {
    // Empty when no folder is known: then nothing is kept (the first
    // attempt says so).
    std::string folder;
    InstanceId self = InstanceId::Current();
    // Seconds since the epoch; null for the system clock.
    std::function<std::int64_t()> now = nullptr;
};

// The one open page: its bytes and format in the editor's text, whether it
// holds unsaved changes (`DocumentSaved`), its undo history, the copy of it
// kept for recovery and the watch on its file. The session's commands call
// it; the view only shows it and tells it of keys and caret moves.
//
// `DocumentSaved` has one writer here. Every key and every move of the caret
// (the editor's KeyDown and SelChange), an undo, a redo and a new page clear
// it; a successful write, a reload and
// the start-up set it; a recovered text clears it; a step that changes no byte leaves it as it was.
class Document : public QObject {
    Q_OBJECT

  public:
    Document(EditorBuffer& buffer, Prompts& prompts, RecoveryPlace recovery = {},
             QObject* parent = nullptr);
    ~Document() override;
    // The buffer's notifications refer to this object, so it stays in place.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    bool DocumentSaved() const { return saved_; }
    EditorBuffer& Buffer() { return buffer_; }
    const EditorBuffer& Buffer() const { return buffer_; }
    // The file the page was last read from, written to or recovered for;
    // empty for a new page.
    const std::string& Path() const { return path_; }
    PageWatch& Watch() { return watch_; }
    const PageWatch& Watch() const { return watch_; }
    RecoveryKeeper& Recovery() { return *recovery_; }

    // Start-up: the page in the editor holds nothing unsaved.
    void Started();
    // The page was changed by a step the editor does not report as a key or
    // a caret move (a replacement in the Find window).
    void Edited();

    // Before the page is written to `path`: false when it changed on disk
    // since and the user chose Cancel.
    [[nodiscard]] bool MayWrite(const std::string& path);
    // Writes the page to `path`; on success it holds nothing unsaved.
    [[nodiscard]] IoResult Write(const std::string& path);
    // Writes the page to `path` as it is now, on a thread of its own, and
    // returns at once: the window goes on answering keys while the disk
    // works. `done` gets the result on this thread once the file and its
    // folder are on the disk, or when FinishWrite waits for them. The page
    // then counts as saved only if nothing changed it since the write
    // began: keys typed meanwhile leave it changed, with its recovery copy.
    // A page that cannot be written at all (a character its encoding
    // lacks) fails at once, and `done` is not called.
    //
    // `finish`, when given, is a last step of the page before it is saved
    // (the address line), which returns where it changed the page first, if
    // it did. A UTF-8 page starts to be written at once and `finish` runs
    // while the thread writes: the thread rewrites what it changed before
    // anything is synced, so the file gets the page as it is after the step,
    // and only the step's changes count as saved with it. A page in another
    // encoding runs it first. It must not wait for the write.
    [[nodiscard]] IoResult WriteInBackground(
        const std::string& path, std::function<void(const IoResult&)> done,
        const std::function<std::optional<Pos>()>& finish = nullptr);
    // Waits for a write under way, if there is one, and finishes it. Every
    // step that reads or changes what the page counts as waits first.
    void FinishWrite();
    bool Writing() const { return writing_ != nullptr; }
    // Reads the page from `path` into the editor. The flag changes only
    // through the caret moves of the load; the recovery copy has nothing to
    // keep until the page is changed after it.
    [[nodiscard]] IoResult Read(const std::string& path);
    // The editor holds a page that was never a file.
    void Created();
    // A text kept for recovery goes into the editor under the name of its
    // page, changed and not saved: in `format`, or read as the page's bytes
    // are read when there is none. `disk` is the page's file as it was when
    // the text was kept; after a save that was cut off, the file as it is.
    void Recovered(const std::string& page, std::string text, std::optional<PageFormat> format,
                   std::optional<FileIdentity> disk, bool interruptedSave);
    // The user let the unsaved changes go at the save question.
    void ChangesDiscarded();

    // Reads the page again from its file: `read` does it and says whether it
    // succeeded. Unsaved changes are kept aside for recovery first; a
    // successful read leaves nothing unsaved, a failed one the flag as it
    // was. False when the changes could not be kept aside (said to the user)
    // or the read failed.
    bool ReadAgain(const std::function<bool()>& read);

    // Shows the page's bytes decoded as `encoding`: the bytes a save writes,
    // and the flag, stay the same. False, and nothing changes, when that
    // encoding cannot carry them.
    [[nodiscard]] bool Reinterpret(Encoding encoding);
    // Runs `step`, which may rewrite the text and moves the caret: when the
    // text is byte for byte the same afterwards, the flag is as it was
    // before. True when the text changed.
    bool ChangedBy(const std::function<void()>& step);

    // Edit > Undo and Redo: nothing when there is nothing to take back or
    // do again; otherwise the page counts as changed.
    void Undo();
    void Redo();

  signals:
    // The page was read from, or written to, `path`.
    void pageRead(const std::string& path);
    void pageWritten(const std::string& path);
    // DocumentSaved turned to `saved`.
    void savedChanged(bool saved);

  private:
    struct Job;
    class Writer;
    // The one writer of the flag.
    void SetSaved(bool saved);

    EditorBuffer& buffer_;
    PageWatch watch_;
    std::unique_ptr<RecoveryKeeper> recovery_;
    std::string path_;
    bool saved_ = true;
    // Counts the steps that leave the page changed.
    std::uint64_t changes_ = 0;
    std::unique_ptr<Job> writing_;
    std::uint64_t jobs_ = 0;
    // Last: it goes first, once no write is under way.
    std::unique_ptr<Writer> writer_;
};

}  // namespace quillfen
