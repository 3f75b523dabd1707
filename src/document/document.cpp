#include "document/document.h"

#include <thread>
#include <utility>

#include "core/atomic_writer.h"
#include "core/page_format.h"
#include "document/recovery_keeper.h"

namespace quillfen {

Document::Document(EditorBuffer& buffer, Prompts& prompts, RecoveryPlace recovery, QObject* parent)
    : QObject(parent),
      buffer_(buffer),
      watch_(prompts),
      recovery_(std::make_unique<RecoveryKeeper>(*this, prompts, std::move(recovery))) {
    buffer_.OnKeyDown([this] { SetSaved(false); });
    buffer_.OnSelChange([this] { SetSaved(false); });
}

// A write of the page under way.
struct Document::Job {
    std::uint64_t number = 0;
    std::string path;
    std::uint64_t changesAtStart = 0;
    std::function<void(const IoResult&)> done;
    std::thread thread;
    // Set by the thread before it ends.
    IoResult result;
};

Document::~Document() {
    // The file is whole either way; nobody is left to be told.
    if (writing_) {
        writing_->thread.join();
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
                                     std::function<void(const IoResult&)> done) {
    FinishWrite();
    PageWrite write;
    if (IoResult prepared = buffer_.PrepareWrite(write); !prepared) {
        return prepared;
    }
    // A rewrite in place keeps this text for recovery first, on the thread.
    write.options.beforeInPlace = recovery_->BeforeInPlaceSave(write.text);
    auto job = std::make_unique<Job>();
    job->number = ++jobs_;
    job->path = path;
    job->changesAtStart = changes_;
    job->done = std::move(done);
    Job* const running = job.get();
    const std::uint64_t number = job->number;
    job->thread = std::thread([this, running, number, path, write = std::move(write)]() mutable {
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
    return IoResult::Success();
}

void Document::FinishWrite() {
    if (!writing_) {
        return;
    }
    writing_->thread.join();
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
