#include "document/document.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "core/atomic_writer.h"
#include "core/page_format.h"
#include "document/recovery_keeper.h"

namespace quillfen {
namespace {

// Between a write that began before the page was final and the step that
// finishes it (the address line): the writing thread waits for the step
// before it syncs, or keeps for recovery, anything.
class Settling {
  public:
    using Keep = std::function<IoResult(const std::string& file, const std::string& backup)>;

    // The page is final: the bytes that replace those the write began with,
    // if any, and what keeps the final text for recovery before a write in
    // place.
    void Settle(std::optional<FinalBytes> final, Keep keep) {
        {
            const std::lock_guard lock(mutex_);
            final_ = std::move(final);
            keep_ = std::move(keep);
            state_ = State::Settled;
        }
        changed_.notify_all();
    }
    // The step failed: the write is given up.
    void Abandon() {
        {
            const std::lock_guard lock(mutex_);
            state_ = State::Abandoned;
        }
        changed_.notify_all();
    }
    // On the writing thread, waiting for the step.
    IoResult Final(std::optional<FinalBytes>& final) {
        if (IoResult settled = Wait(); !settled) {
            return settled;
        }
        final = final_;
        return IoResult::Success();
    }
    IoResult KeepFinal(const std::string& file, const std::string& backup) {
        if (IoResult settled = Wait(); !settled) {
            return settled;
        }
        return keep_ ? keep_(file, backup) : IoResult::Success();
    }

  private:
    enum class State { Waiting, Settled, Abandoned };

    IoResult Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return state_ != State::Waiting; });
        return state_ == State::Settled
                   ? IoResult::Success()
                   : IoResult::Failure("The page could not be made ready to be saved");
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Waiting;
    std::optional<FinalBytes> final_;
    Keep keep_;
};

}  // namespace

// A write of the page under way.
struct Document::Job {
    std::uint64_t number = 0;
    std::string path;
    std::uint64_t changesAtStart = 0;
    std::function<void(const IoResult&)> done;
    // Set by the writing thread before its work ends.
    IoResult result;
};

// The thread that writes the page, started with the document and waiting
// for each write. A thread started for the write would wait for the
// processor the window's thread holds until that thread rests, while the
// window's thread rewrites the address line; a waiting one is woken on
// another processor at once.
class Document::Writer {
  public:
    Writer() : thread_([this] { Run(); }) {}
    ~Writer() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Runs `work` on the thread, which has no other; returns at once.
    void Start(std::function<void()> work) {
        {
            const std::lock_guard lock(mutex_);
            work_ = std::move(work);
            busy_ = true;
        }
        changed_.notify_all();
    }
    // Waits until the work last started has run.
    void Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || work_; });
            if (!work_) {
                return;
            }
            const std::function<void()> work = std::exchange(work_, nullptr);
            lock.unlock();
            work();
            lock.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> work_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Document::Document(EditorBuffer& buffer, Prompts& prompts, RecoveryPlace recovery, QObject* parent)
    : QObject(parent),
      buffer_(buffer),
      watch_(prompts),
      recovery_(std::make_unique<RecoveryKeeper>(*this, prompts, std::move(recovery))),
      writer_(std::make_unique<Writer>()) {
    buffer_.OnKeyDown([this] { SetSaved(false); });
    buffer_.OnSelChange([this] { SetSaved(false); });
}

Document::~Document() {
    // The file is whole either way; nobody is left to be told.
    if (writing_) {
        writer_->Wait();
    }
}

void Document::SetSaved(bool saved) {
    if (!saved) {
        ++changes_;
    }
    if (saved_ != saved) {
        saved_ = saved;
        emit savedChanged(saved);
    }
}

void Document::Started() {
    FinishWrite();
    SetSaved(true);
}

void Document::Edited() {
    SetSaved(false);
}

bool Document::MayWrite(const std::string& path) {
    FinishWrite();
    return watch_.MayWrite(path);
}

IoResult Document::Write(const std::string& path) {
    IoResult written;
    if (IoResult started =
            WriteInBackground(path, [&written](const IoResult& result) { written = result; });
        !started) {
        return started;
    }
    FinishWrite();
    return written;
}

IoResult Document::WriteInBackground(const std::string& path,
                                     std::function<void(const IoResult&)> done,
                                     const std::function<std::optional<Pos>()>& finish) {
    FinishWrite();
    // The file's bytes are the text itself only in UTF-8: another encoding
    // makes them from the whole text, once it is final.
    const bool finishLater = finish && buffer_.Format().encoding == Encoding::Utf8;
    if (finish && !finishLater) {
        static_cast<void>(finish());
    }
    PageWrite write;
    if (IoResult prepared = buffer_.PrepareWrite(write); !prepared) {
        return prepared;
    }
    std::shared_ptr<Settling> settling;
    const std::shared_ptr<const ByteSource> begun = write.text;
    if (finishLater) {
        settling = std::make_shared<Settling>();
        write.options.settle = [settling](std::optional<FinalBytes>& final) {
            return settling->Final(final);
        };
        write.options.beforeInPlace = [settling](const std::string& file,
                                                 const std::string& backup) {
            return settling->KeepFinal(file, backup);
        };
    } else {
        // A rewrite in place keeps this text for recovery first, on the thread.
        write.options.beforeInPlace = recovery_->BeforeInPlaceSave(write.text);
    }
    auto job = std::make_unique<Job>();
    job->number = ++jobs_;
    job->path = path;
    job->changesAtStart = changes_;
    job->done = std::move(done);
    Job* const running = job.get();
    const std::uint64_t number = job->number;
    writer_->Start([this, running, number, path, write = std::move(write)]() mutable {
        running->result = WriteFileAtomic(path, *write.bytes, write.options);
        // What the editor kept for the write goes before the queued call.
        write = {};
        QMetaObject::invokeMethod(
            this,
            [this, number] {
                if (writing_ && writing_->number == number) {
                    FinishWrite();
                }
            },
            Qt::QueuedConnection);
    });
    writing_ = std::move(job);
    if (settling) {
        try {
            std::optional<FinalBytes> final;
            std::shared_ptr<const ByteSource> text = begun;
            if (const std::optional<Pos> changed = finish()) {
                PageWrite finished;
                // Taken as the first was, which a UTF-8 page cannot fail.
                static_cast<void>(buffer_.PrepareWrite(finished));
                final = FinalBytes{finished.bytes, static_cast<std::uint64_t>(*changed)};
                text = finished.text;
            }
            settling->Settle(std::move(final), recovery_->BeforeInPlaceSave(std::move(text)));
        } catch (...) {
            settling->Abandon();
            throw;
        }
        // What the step changed is saved with the page.
        writing_->changesAtStart = changes_;
    }
    return IoResult::Success();
}

void Document::FinishWrite() {
    if (!writing_) {
        return;
    }
    writer_->Wait();
    const std::unique_ptr<Job> job = std::move(writing_);
    if (job->result) {
        path_ = job->path;
        watch_.Remember(job->path);
        // Changed since the write began, the page is still unsaved and its
        // recovery copy stays.
        if (changes_ == job->changesAtStart) {
            SetSaved(true);
            recovery_->Discard();
        }
        RemoveLeftTemporaries(FolderOf(job->path));
        emit pageWritten(job->path);
    }
    job->done(job->result);
}

IoResult Document::Read(const std::string& path) {
    FinishWrite();
    IoResult read = buffer_.LoadFile(path);
    if (!read) {
        return read;
    }
    path_ = path;
    watch_.Remember(path);
    // The editor holds the file's bytes: nothing of them is unsaved yet. The
    // copy of the text they replace goes too: its changes were saved, given
    // up at the save question or kept aside before a reload.
    recovery_->Discard();
    RemoveLeftTemporaries(FolderOf(path));
    emit pageRead(path);
    return read;
}

void Document::Created() {
    FinishWrite();
    path_.clear();
    SetSaved(false);
}

void Document::Recovered(const std::string& page, std::string text,
                         std::optional<PageFormat> format, std::optional<FileIdentity> disk,
                         bool interruptedSave) {
    FinishWrite();
    if (format) {
        buffer_.SetText(text);
        buffer_.SetFormat(*format);
    } else {
        // Kept as the page's bytes: read back as a page is read.
        OpenedPage opened = OpenPage(std::move(text));
        buffer_.SetText(opened.text);
        buffer_.SetFormat(opened.format);
    }
    path_ = page;
    SetSaved(false);
    // The page on disk as it was when the text was kept: a save asks first
    // if another program changed it since.
    if (interruptedSave) {
        watch_.Remember(page);
    } else {
        watch_.Remember(page, disk);
    }
}

void Document::ChangesDiscarded() {
    FinishWrite();
    recovery_->Discard();
}

bool Document::ReadAgain(const std::function<bool()>& read) {
    FinishWrite();
    if (!recovery_->KeepAsideBeforeReload()) {
        return false;
    }
    const bool saved = saved_;
    // Read as File > Open reads it, without its question: the changes are
    // kept aside.
    SetSaved(true);
    if (!read()) {
        // The read said why; the text in the editor stays as it was.
        SetSaved(saved);
        return false;
    }
    return true;
}

bool Document::Reinterpret(Encoding encoding) {
    const bool saved = saved_;
    if (!buffer_.Reinterpret(encoding)) {
        return false;
    }
    SetSaved(saved);
    return true;
}

bool Document::ChangedBy(const std::function<void()>& step) {
    const bool saved = saved_;
    const std::string before = buffer_.Text();
    step();
    if (buffer_.TextView() != before) {
        return true;
    }
    SetSaved(saved);
    return false;
}

void Document::Undo() {
    if (!buffer_.CanUndo()) {
        return;
    }
    buffer_.Undo();
    SetSaved(false);
}

void Document::Redo() {
    if (!buffer_.CanRedo()) {
        return;
    }
    buffer_.Redo();
    SetSaved(false);
}

}  // namespace quillfen
