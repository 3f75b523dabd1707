#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "core/page_watch.h"
#include "core/recovery_store.h"

class QWidget;

namespace quillfen {

class DocumentSession;
class Prompts;
class TitleStore;

// Keeps the unsaved text of the one open page in this run's recovery file,
// offers the texts earlier runs left behind, and watches the page file for
// changes by other programs.
//
// A change only restarts a timer; the text is written once typing has paused
// for a moment, or after a longer while when it never pauses, so a key costs
// the same on any size of page. The text is copied then, and the copy is
// written on a thread of its own: a key pressed meanwhile is not held up by
// the writing of a big page.
class RecoveryKeeper : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kPause{1000};
    static constexpr std::chrono::milliseconds kLongest{5000};

    struct Context {
        DocumentSession& session;
        TitleStore& title;
        Prompts& prompts;
        std::string folder;
        InstanceId self;
        // Seconds since the epoch; null for the system clock.
        std::function<std::int64_t()> now;
    };

    explicit RecoveryKeeper(Context context, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    RecoveryStore& Store() { return store_; }

    // The document may have changed. Cheap: it restarts a timer.
    void Changed();
    // Writes the recovery file now if the document holds unsaved changes
    // that it does not hold yet; returns once it is written.
    void KeepNow();
    // The changes are saved or given up: the recovery file goes.
    void Discard();

    // At start-up: offers the texts earlier runs left behind. A text taken
    // goes into the editor under its page's name, changed and not saved, and
    // the page named on the command line is not opened when it is that page.
    // True when a text was recovered.
    bool OfferAtStartup();

    // The session's steps around reading and writing the page file.
    [[nodiscard]] bool MayWrite(const std::string& path) { return watch_.MayWrite(path); }
    void PageRead(const std::string& path) {
        watch_.Remember(path);
        reloaded_ = true;
    }
    void PageWritten(const std::string& path);

    // Checks the page file whenever `window` becomes the active window.
    void WatchActivation(QWidget& window);
    // The check itself; does nothing unless the window is active.
    void CheckPage();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    RecoveryRecord Record() const;
    // After a pause in the changes: starts writing a copy of the text.
    void KeepSoon();
    // Waits for the writing thread, if there is one, and takes its result.
    void FinishWrite();
    // Reads the page again from disk as File > Open does; unsaved changes
    // are kept in a recovery file of their own first.
    void Reload();
    void TellNotKept(const IoResult& failure);

    Context context_;
    RecoveryStore store_;
    PageWatch watch_;
    QTimer pause_;
    QTimer longest_;
    QWidget* window_ = nullptr;
    // Changes the recovery file does not hold yet.
    bool pending_ = false;
    // This run's recovery file holds changes.
    bool kept_ = false;
    // The page was read from disk since the reload began.
    bool reloaded_ = false;
    bool checking_ = false;
    bool toldNotKept_ = false;
    // Writes one copy of the text at a time.
    std::thread writer_;
    std::optional<IoResult> written_;
    // Changes came while the thread was writing.
    bool writeAgain_ = false;
};

}  // namespace quillfen
