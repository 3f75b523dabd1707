#include "document/recovery_keeper.h"

#include <QDateTime>
#include <utility>

#include "core/atomic_writer.h"
#include "core/page_paths.h"
#include "core/recovery_offer.h"
#include "document/document.h"

namespace quillfen {
namespace {

constexpr char kTitle[] = "Quillfen - Recover";

std::string LocalTime(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd hh:mm:ss").toStdString();
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(Document& document, Prompts& prompts, RecoveryPlace place,
                               QObject* parent)
    : QObject(parent),
      document_(document),
      prompts_(prompts),
      now_(std::move(place.now)),
      store_(std::move(place.folder), std::move(place.self)) {
    if (!now_) {
        now_ = [] { return QDateTime::currentSecsSinceEpoch(); };
    }
    pause_.setSingleShot(true);
    pause_.setInterval(kPause);
    longest_.setSingleShot(true);
    longest_.setInterval(kLongest);
    connect(&pause_, &QTimer::timeout, this, &RecoveryKeeper::KeepSoon);
    connect(&longest_, &QTimer::timeout, this, &RecoveryKeeper::KeepSoon);
    if (!store_.Folder().empty()) {
        document_.Buffer().SetSaveOptions({.backupFolder = store_.Folder()});
    }
}

RecoveryKeeper::~RecoveryKeeper() {
    document_.Buffer().SetSaveOptions({});
    if (writer_.joinable()) {
        writer_.join();
    }
}

void RecoveryKeeper::Changed() {
    pending_ = true;
    pause_.start();
    if (!longest_.isActive()) {
        longest_.start();
    }
}

RecoveryRecord RecoveryKeeper::Record() const {
    RecoveryRecord record;
    record.page = document_.Path();
    record.keptAt = now_();
    if (document_.Watch().Path() == record.page) {
        record.disk = document_.Watch().Seen();
    }
    record.format = document_.Buffer().Format();
    // The next start may run in another folder, and a link on the way may
    // be gone or changed by then.
    record.page = ResolvedPath(record.page);
    return record;
}

void RecoveryKeeper::KeepSoon() {
    pause_.stop();
    longest_.stop();
    if (document_.DocumentSaved() || !pending_) {
        return;
    }
    if (writer_.joinable()) {
        writeAgain_ = true;
        return;
    }
    // The save under way may keep its text in the store: once it is done.
    if (document_.Writing()) {
        pause_.start();
        return;
    }
    storeFree_.acquire();
    // The text is read where the editor keeps it, on the writing thread; the
    // editor copies only what it changes meanwhile (see TextSnapshot).
    std::shared_ptr<const ByteSource> text = document_.Buffer().Snapshot();
    pending_ = false;
    writer_ = std::thread([this, record = Record(), text = std::move(text)]() mutable {
        written_ = store_.Keep(record, *text);
        // What the editor kept for it goes before the queued call.
        text.reset();
        storeFree_.release();
        QMetaObject::invokeMethod(
            this,
            [this] {
                FinishWrite();
                if (std::exchange(writeAgain_, false)) {
                    KeepSoon();
                }
            },
            Qt::QueuedConnection);
    });
}

void RecoveryKeeper::FinishWrite() {
    if (!writer_.joinable()) {
        return;
    }
    writer_.join();
    const IoResult result = *std::exchange(written_, std::nullopt);
    if (!result) {
        pending_ = true;
        TellNotKept(result);
        return;
    }
    kept_ = true;
}

void RecoveryKeeper::KeepNow() {
    // A save under way decides what is left unsaved.
    document_.FinishWrite();
    pause_.stop();
    longest_.stop();
    FinishWrite();
    // Changes that waited for the thread are pending too; they are written here.
    writeAgain_ = false;
    if (document_.DocumentSaved() || !pending_) {
        return;
    }
    // The text as the user typed it, with the page's format.
    if (const IoResult kept = store_.Keep(Record(), document_.Buffer().TextView()); !kept) {
        TellNotKept(kept);
        return;
    }
    pending_ = false;
    kept_ = true;
}

void RecoveryKeeper::TellNotKept(const IoResult& failure) {
    // Once a run: the next change tries again, without another box.
    if (toldNotKept_) {
        return;
    }
    toldNotKept_ = true;
    prompts_.Inform(kTitle, "Unsaved changes cannot be kept for recovery in " + store_.Folder() +
                                ": " + failure.reason);
}

void RecoveryKeeper::Discard() {
    pause_.stop();
    longest_.stop();
    // A copy being written must not bring the file back afterwards.
    FinishWrite();
    writeAgain_ = false;
    pending_ = false;
    kept_ = false;
    store_.Discard();
}

std::optional<std::string> RecoveryKeeper::OfferAtStartup() {
    const RecoveryOfferContext offer{LocalTime};
    std::optional<RecoveredText> taken = OfferRecovery(store_, prompts_, offer);
    if (!taken) {
        return std::nullopt;
    }
    document_.Recovered(taken->record.page, std::move(taken->text), taken->record.format,
                        taken->record.disk, taken->interruptedSave);
    // The file holds this text already.
    pause_.stop();
    longest_.stop();
    pending_ = false;
    kept_ = true;
    return taken->record.page;
}

std::function<IoResult(const std::string&, const std::string&)> RecoveryKeeper::BeforeInPlaceSave(
    std::shared_ptr<const ByteSource> text) {
    if (store_.Folder().empty()) {
        return nullptr;
    }
    return [this, record = Record(), text = std::move(text)](const std::string& file,
                                                             const std::string& backup) {
        RecoveryRecord kept = record;
        kept.page = AbsolutePath(file);
        kept.saveBackup = backup;
        // After a copy being written, which would otherwise replace this one.
        storeFree_.acquire();
        IoResult result = store_.Keep(kept, *text);
        storeFree_.release();
        if (!result) {
            result.reason = "The text being saved cannot be kept for recovery first, in " +
                            store_.Folder() + ": " + result.reason;
        }
        return result;
    };
}

bool RecoveryKeeper::KeepAsideBeforeReload() {
    // A copy being written counts as kept only once its write is through.
    FinishWrite();
    // Untouched since it was read or saved, the text is the one on disk
    // before the other program changed it: there is nothing of the user's
    // to keep.
    if (document_.DocumentSaved() || !(pending_ || kept_)) {
        return true;
    }
    if (const IoResult kept = store_.KeepAside(Record(), document_.Buffer().TextView()); !kept) {
        prompts_.Inform(kTitle,
                        "The page was not reloaded: its unsaved changes "
                        "cannot be kept for recovery in " +
                            store_.Folder() + ": " + kept.reason);
        return false;
    }
    return true;
}

}  // namespace quillfen
