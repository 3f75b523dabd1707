#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/prompts.h"
#include "core/recovery_store.h"

namespace quillfen {

// What the start-up offer needs besides the store and the user.
struct RecoveryOfferContext {
    // A time in seconds since the epoch as the question shows it.
    std::function<std::string(std::int64_t)> formatTime;
};

// A text the user took back.
struct RecoveredText {
    // Its page, the page's identity when the text was kept, and the format:
    // with a format the text is the editor's text, without one the page's
    // bytes.
    RecoveryRecord record;
    std::string text;
    // A save of the page was cut off: the page file may hold a torn mix.
    bool interruptedSave = false;
};

// At start-up: tells the user about every recovery file that could not be
// read (it stays aside), then asks about each text left behind by a run that
// ended, newest first, whether to recover it; a file is read as far as its
// header to ask, its text only once the user takes it. A text that equals
// its page on disk holds nothing unsaved and goes without a question; No
// deletes the file. A save cut off in the middle of rewriting its page is
// offered as the text being saved or the page as it was before that save.
// The first text the user takes is returned, its file now this run's own
// and holding that text; the files not yet asked about then stay for the
// next start.
std::optional<RecoveredText> OfferRecovery(RecoveryStore& store, Prompts& prompts,
                                           const RecoveryOfferContext& context);

// The questions' texts.
std::string RecoveryQuestion(const RecoveryRecord& record, const std::string& when);
std::string InterruptedSaveQuestion(const RecoveryRecord& record, const std::string& when);

}  // namespace quillfen
