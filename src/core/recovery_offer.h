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
    // Whether the run that left a file is still going.
    std::function<bool(const InstanceId&)> running;
    // A time in seconds since the epoch as the question shows it.
    std::function<std::string(std::int64_t)> formatTime;
};

// At start-up: tells the user about every recovery file that could not be
// read (it stays aside), then asks about each text left behind by a run that
// ended, newest first, whether to recover it. A text that equals its page on
// disk holds nothing unsaved and goes without a question; No deletes the
// file. The first text the user takes is returned, its file now this run's
// own; the files not yet asked about then stay for the next start.
std::optional<LeftBehind> OfferRecovery(RecoveryStore& store, Prompts& prompts,
                                        const RecoveryOfferContext& context);

// The question's text.
std::string RecoveryQuestion(const RecoveryRecord& record, const std::string& when);

}  // namespace quillfen
