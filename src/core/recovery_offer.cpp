/*
 * Walks through the texts that ended runs left behind and settles each one: removed, skipped,
 * recovered or discarded. The store finds and claims the files, and the prompts put the questions.
 */
#include "core/recovery_offer.h"

#include <utility>

#include "core/file_io.h"

namespace quillfen {
namespace {

constexpr char kTitle[] = "Quillfen - Recover";

bool SameAsOnDisk(const LeftBehind& file) {
    std::string disk;
    // An unnamed page or one that cannot be read counts as different, so its text is still
    // offered.
    return !file.record.page.empty() && ReadFileBytes(file.record.page, disk) && disk == file.text;
}

}  // namespace

std::string RecoveryQuestion(const RecoveryRecord& record, const std::string& when) {
    const std::string page = record.page.empty() ? "an unnamed page" : record.page;
    return "Unsaved changes to " + page + " were kept at " + when + ". Recover them?";
}

std::optional<LeftBehind> OfferRecovery(RecoveryStore& store, Prompts& prompts,
                                        const RecoveryOfferContext& context) {
    RecoveryStore::Scan scan = store.FindLeftBehind(context.running);
    for (const DamagedRecovery& damaged : scan.damaged) {
        prompts.Inform(kTitle, "The recovery file " + damaged.file +
                                   " is damaged and cannot be read. It was kept as " +
                                   damaged.keptAs + ".");
    }
    // The scan lists the oldest first, so it is walked backwards.
    for (auto file = scan.found.rbegin(); file != scan.found.rend(); ++file) {
        if (SameAsOnDisk(*file)) {
            store.Remove(*file);
            continue;
        }
        // Another run starting now may have taken it first.
        if (!store.Claim(*file)) {
            continue;
        }
        if (prompts.AskYesNo(
                kTitle, RecoveryQuestion(file->record, context.formatTime(file->record.keptAt)),
                MessageIcon::Question, true)) {
            return std::move(*file);
        }
        // Claim has moved the refused file to this run's own name, so Discard is what deletes it.
        // That also frees the name for the next claim.
        store.Discard();
    }
    return std::nullopt;
}

}  // namespace quillfen
