#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <thread>

#include "core/prompts.h"
#include "core/recovery_store.h"

namespace quillfen {

class Document;
struct RecoveryPlace;

// Keeps the unsaved text of the one open page in this run's recovery file
// and offers the texts earlier runs left behind.
//
// A change only restarts a timer; the text is written once typing has paused
// for a moment, or after a longer while when it never pauses, so a key costs
// the same on any size of page. A snapshot of the text is taken then, which
// copies nothing, and written on a thread of its own: a key pressed
// meanwhile is not held up by the writing of a big page, and the file holds
// the text as it was when the pause began.
class RecoveryKeeper : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kPause{1000};
    static constexpr std::chrono::milliseconds kLongest{5000};

    RecoveryKeeper(Document& document, Prompts& prompts, RecoveryPlace place,
                   QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    RecoveryStore& Store() { return store_; }

    // The document may have changed. Cheap: it restarts a timer.
    void Changed();
    // Writes the recovery file now if the document holds unsaved changes
    // that it does not hold yet; returns once it is written.
    void KeepNow();
    // The changes are saved or given up, or the page is read again from a
    // file: the recovery file goes.
    void Discard();
    // For a save of `text` that may rewrite its file in place: what keeps
    // the text being saved first, with the place of the backup of the page
    // as it was. It runs on the thread that writes the page, after a copy
    // this keeper is writing; none is started while the page is written.
    std::function<IoResult(const std::string& file, const std::string& backup)> BeforeInPlaceSave(
        std::shared_ptr<const ByteSource> text);

    // At start-up: offers the texts earlier runs left behind. A text taken
    // goes into the editor under its page's name, in the encoding and line
    // end it was kept with, changed and not saved; its page's name is
    // returned (empty for an unnamed page). None when no text was taken.
    std::optional<std::string> OfferAtStartup();

    // Before the page is read again from its file: unsaved changes the
    // editor holds are kept in a recovery file of their own. False, after
    // telling the user, when they cannot be.
    [[nodiscard]] bool KeepAsideBeforeReload();

  private:
    RecoveryRecord Record() const;
    // After a pause in the changes: starts writing a copy of the text.
    void KeepSoon();
    // Waits for the writing thread, if there is one, and takes its result.
    void FinishWrite();
    void TellNotKept(const IoResult& failure);

    Document& document_;
    Prompts& prompts_;
    std::function<std::int64_t()> now_;
    RecoveryStore store_;
    QTimer pause_;
    QTimer longest_;
    // Changes the recovery file does not hold yet.
    bool pending_ = false;
    // This run's recovery file holds changes.
    bool kept_ = false;
    bool toldNotKept_ = false;
    // Writes one copy of the text at a time.
    std::thread writer_;
    // Held while a thread writes the store: the keeper's own or a save's.
    std::binary_semaphore storeFree_{1};
    std::optional<IoResult> written_;
    // Changes came while the thread was writing.
    bool writeAgain_ = false;
};

}  // namespace quillfen
