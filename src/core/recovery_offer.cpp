/*
 * Turns what a store's scan left behind into at most one recovered text, asking the user as it
 * goes. Damaged files are reported first, then each found text is compared with its page, claimed
 * under this run's own name, asked about, and read, dropped or kept again. Claiming comes before
 * the question, so the later Keep and Discard calls act on the very file being asked about.
 */
#include "core/recovery_offer.h"

#include <sys/stat.h>

#include <utility>

#include "core/file_io.h"

namespace quillfen {
namespace {

constexpr char kTitle[] = "Quillfen - Recover";
constexpr char kTextBeingSaved[] = "Text Being Saved";
constexpr char kPageBeforeSave[] = "Page Before Save";

// The page on disk, read as the recovered text would be.
bool SameAsOnDisk(const RecoveryStore& store, const LeftBehind& file) {
    const std::string& page = file.record.page;
    struct stat info {};
    if (page.empty() || stat(page.c_str(), &info) != 0) {
        return false;
    }
    // Without a format, or with UTF-8, the kept text is the page's own bytes, so a differing size
    // settles the matter without reading the page. In another encoding the two lengths may differ
    // for equal text, so the page is decoded first.
    const bool asBytes = !file.record.format || file.record.format->encoding == Encoding::Utf8;
    if (asBytes && static_cast<std::uint64_t>(info.st_size) != file.textLength) {
        return false;
    }
    std::string disk;
    if (!ReadFileBytes(page, disk)) {
        return false;
    }
    if (asBytes) {
        return store.TextIs(file, disk);
    }
    const std::optional<std::string> text = DecodePage(disk, file.record.format->encoding);
    return text && store.TextIs(file, *text);
}

// Uses lstat, so a symbolic link counts even when its target is gone.
bool Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

// The page as it was before the cut-off save, in the format the text was
// kept in where it can be.
IoResult ReadPageBeforeSave(const RecoveryRecord& record, RecoveredText& recovered) {
    std::string bytes;
    if (IoResult read = ReadFileBytes(record.saveBackup, bytes); !read) {
        return read;
    }
    recovered.text = std::move(bytes);
    // Without a format the text counts as raw bytes, which stays true if the decoding below fails.
    recovered.record.format.reset();
    if (record.format) {
        if (std::optional<std::string> text = DecodePage(recovered.text, record.format->encoding)) {
            recovered.text = std::move(*text);
            recovered.record.format = record.format;
        }
    }
    return IoResult::Success();
}

}  // namespace

std::string RecoveryQuestion(const RecoveryRecord& record, const std::string& when) {
    const std::string page = record.page.empty() ? "an unnamed page" : record.page;
    return "Unsaved changes to " + page + " were kept at " + when + ". Recover them?";
}

std::string InterruptedSaveQuestion(const RecoveryRecord& record, const std::string& when) {
    return "A save of " + record.page + " was cut off at " + when +
           ", so the file may hold part of the old page and part of the new. Recover the "
           "text being saved, or the page as it was before the save?";
}

std::optional<RecoveredText> OfferRecovery(RecoveryStore& store, Prompts& prompts,
                                           const RecoveryOfferContext& context) {
    RecoveryStore::Scan scan = store.FindLeftBehind();
    for (const DamagedRecovery& damaged : scan.damaged) {
        prompts.Inform(kTitle, "The recovery file " + damaged.file +
                                   " is damaged and cannot be read. It was kept as " +
                                   damaged.keptAs + ".");
    }
    // The scan sorts oldest first, so walking it backwards asks about the newest text first.
    for (auto file = scan.found.rbegin(); file != scan.found.rend(); ++file) {
        if (SameAsOnDisk(store, *file)) {
            store.Remove(*file);
            continue;
        }
        if (!store.Claim(*file)) {
            continue;
        }
        const std::string when = context.formatTime(file->record.keptAt);
        RecoveredText recovered{file->record, {}, false};
        // The new record must not name the old backup, which is deleted below; file->record still
        // holds its path for that.
        recovered.record.saveBackup.clear();
        IoResult read = IoResult::Success();
        if (Exists(file->record.saveBackup)) {
            recovered.interruptedSave = true;
            if (prompts.AskChoice(kTitle, InterruptedSaveQuestion(file->record, when),
                                  MessageIcon::Warning, kTextBeingSaved, kPageBeforeSave)) {
                read = store.ReadText(*file, recovered.text);
            } else {
                read = ReadPageBeforeSave(file->record, recovered);
            }
            // This run's file holds the text taken, and the backup goes.
            if (read) {
                // Keep comes before RemoveBackup: until the chosen text is written, the backup may
                // be the only copy of the old page.
                read = store.Keep(recovered.record, recovered.text);
            }
            if (read) {
                store.RemoveBackup(file->record);
            }
        } else if (prompts.AskYesNo(kTitle, RecoveryQuestion(file->record, when),
                                    MessageIcon::Question, true)) {
            read = store.ReadText(*file, recovered.text);
        } else {
            // The claimed file is this run's own by now, so Discard deletes it and frees the name
            // for the next Claim.
            store.Discard();
            continue;
        }
        if (!read) {
            prompts.Inform(kTitle, "The recovery file " + file->file +
                                       " cannot be read: " + read.reason + ".");
            return std::nullopt;
        }
        return recovered;
    }
    return std::nullopt;
}

}  // namespace quillfen
