#include "document/document.h"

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

Document::~Document() = default;

void Document::SetSaved(bool saved) {
    if (saved_ != saved) {
        saved_ = saved;
        emit savedChanged(saved);
    }
}

void Document::Started() {
    SetSaved(true);
}

void Document::Edited() {
    SetSaved(false);
}

bool Document::MayWrite(const std::string& path) {
    return watch_.MayWrite(path);
}

IoResult Document::Write(const std::string& path) {
    IoResult written = buffer_.SaveFile(path);
    if (!written) {
        return written;
    }
    path_ = path;
    SetSaved(true);
    watch_.Remember(path);
    recovery_->Discard();
    RemoveLeftTemporaries(FolderOf(path));
    emit pageWritten(path);
    return written;
}

IoResult Document::Read(const std::string& path) {
    IoResult read = buffer_.LoadFile(path);
    if (!read) {
        return read;
    }
    path_ = path;
    watch_.Remember(path);
    RemoveLeftTemporaries(FolderOf(path));
    emit pageRead(path);
    return read;
}

void Document::Created() {
    path_.clear();
    SetSaved(false);
}

void Document::Recovered(const std::string& page, std::string text,
                         std::optional<PageFormat> format, std::optional<FileIdentity> disk,
                         bool interruptedSave) {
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
    recovery_->Discard();
}

bool Document::ReadAgain(const std::function<bool()>& read) {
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
    recovery_->Discard();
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
