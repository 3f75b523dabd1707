#include "shell/recovery_keeper.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QEvent>
#include <QWidget>
#include <utility>

#include "core/page_paths.h"
#include "core/prompts.h"
#include "core/recovery_offer.h"
#include "core/tag_content.h"
#include "core/title_store.h"
#include "session/document_session.h"

namespace quillfen {
namespace {

constexpr char kTitle[] = "Quillfen - Recover";

std::string LocalTime(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd hh:mm:ss").toStdString();
}

// Whether two paths name one file.
bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(Context context, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      store_(context_.folder, context_.self),
      watch_(context_.prompts) {
    if (!context_.now) {
        context_.now = [] { return QDateTime::currentSecsSinceEpoch(); };
    }
    pause_.setSingleShot(true);
    pause_.setInterval(kPause);
    longest_.setSingleShot(true);
    longest_.setInterval(kLongest);
    connect(&pause_, &QTimer::timeout, this, &RecoveryKeeper::KeepSoon);
    connect(&longest_, &QTimer::timeout, this, &RecoveryKeeper::KeepSoon);
}

RecoveryKeeper::~RecoveryKeeper() {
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
    record.page = context_.session.CurrentFileName;
    record.keptAt = context_.now();
    if (watch_.Path() == record.page) {
        record.disk = watch_.Seen();
    }
    // The next start may run in another folder.
    if (!record.page.empty()) {
        record.page = AbsolutePath(record.page);
    }
    return record;
}

void RecoveryKeeper::KeepSoon() {
    pause_.stop();
    longest_.stop();
    if (context_.session.DocumentSaved || !pending_) {
        return;
    }
    if (writer_.joinable()) {
        writeAgain_ = true;
        return;
    }
    std::string encoded;
    std::string bytes = EncodeRecovery(Record(), context_.session.Buffer().PageBytesView(encoded));
    pending_ = false;
    writer_ = std::thread([this, bytes = std::move(bytes)] {
        written_ = store_.KeepEncoded(bytes);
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
    pause_.stop();
    longest_.stop();
    FinishWrite();
    // Changes that waited for the thread are pending too; they are written here.
    writeAgain_ = false;
    if (context_.session.DocumentSaved || !pending_) {
        return;
    }
    // The page's bytes as a save would write them; a UTF-8 page straight
    // from the editor's own text, so the file gets the one copy.
    std::string encoded;
    if (const IoResult kept =
            store_.Keep(Record(), context_.session.Buffer().PageBytesView(encoded));
        !kept) {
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
    context_.prompts.Inform(kTitle, "Unsaved changes cannot be kept for recovery in " +
                                        store_.Folder() + ": " + failure.reason);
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

void RecoveryKeeper::PageWritten(const std::string& path) {
    watch_.Remember(path);
    Discard();
}

bool RecoveryKeeper::OfferAtStartup() {
    const RecoveryOfferContext offer{InstanceRunning, LocalTime};
    std::optional<LeftBehind> taken = OfferRecovery(store_, context_.prompts, offer);
    if (!taken) {
        return false;
    }
    DocumentSession& session = context_.session;
    const std::string& page = taken->record.page;
    // Kept as the page's bytes: read back as a page is read.
    OpenedPage opened = OpenPage(std::move(taken->text));
    session.Buffer().SetText(opened.text);
    session.Buffer().SetFormat(opened.format);
    session.CurrentFileName = page;
    session.DocumentSaved = false;
    context_.title.SetText(GetTagContent(session.Buffer(), "TITLE"));
    // The page on disk as it was when the text was kept: a save asks first
    // if another program changed it since.
    watch_.Remember(page, taken->record.disk);
    session.ShowCaption();
    // The file holds this text already.
    pause_.stop();
    longest_.stop();
    pending_ = false;
    kept_ = true;
    // The page named on the command line is this one: it is not read again.
    if (!page.empty() && !session.PendingOpenPath.empty() &&
        SameFile(page, session.PendingOpenPath)) {
        session.PendingOpenPath.clear();
    }
    return true;
}

void RecoveryKeeper::WatchActivation(QWidget& window) {
    window_ = &window;
    window.installEventFilter(this);
}

bool RecoveryKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::WindowActivate) {
        // After the activation is through: a message box shown from inside it
        // would fight over the focus.
        QTimer::singleShot(0, this, &RecoveryKeeper::CheckPage);
    }
    return QObject::eventFilter(watched, event);
}

void RecoveryKeeper::CheckPage() {
    // A modal window of the program is in front (the box of this check, a
    // file dialog): the check comes when the main window is active again.
    if (checking_ || window_ == nullptr || !window_->isActiveWindow()) {
        return;
    }
    checking_ = true;
    if (watch_.CheckOnActivation(context_.session.CurrentFileName) ==
        PageWatch::Activation::Reload) {
        Reload();
    }
    checking_ = false;
}

void RecoveryKeeper::Reload() {
    // A copy being written counts as kept only once its write is through.
    FinishWrite();
    DocumentSession& session = context_.session;
    const bool saved = session.DocumentSaved;
    // Untouched since it was read or saved, the text is the one on disk
    // before the other program changed it: there is nothing of the user's
    // to keep.
    if (!saved && (pending_ || kept_)) {
        std::string encoded;
        if (const IoResult kept =
                store_.KeepAside(Record(), session.Buffer().PageBytesView(encoded));
            !kept) {
            context_.prompts.Inform(kTitle,
                                    "The page was not reloaded: its unsaved changes "
                                    "cannot be kept for recovery in " +
                                        store_.Folder() + ": " + kept.reason);
            return;
        }
    }
    // Read as File > Open reads it, without its question: the changes are
    // kept aside.
    session.DocumentSaved = true;
    session.PendingOpenPath = session.CurrentFileName;
    reloaded_ = false;
    session.OpenDocument();
    if (!reloaded_) {
        // The open said why; the text in the editor stays as it was.
        session.DocumentSaved = saved;
        return;
    }
    Discard();
}

}  // namespace quillfen
