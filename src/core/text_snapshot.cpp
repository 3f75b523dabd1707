/*
 * Lets a reader go on with a text as it was while the owner edits it, copying bytes only when they
 * are about to change. Take records stretches that point into the owner's memory, and PiecesFrom
 * gathers them into a buffer for its callback. The owner has to call Overwriting before it changes
 * bytes and Releasing before it gives up a storage vector; Detach copies what is left and cuts the
 * tie. Each snapshot's mutex guards its stretches and broken_, but taken_ has no lock, so calls on
 * one SnapshotGuard must not overlap.
 */
#include "core/text_snapshot.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

namespace quillfen {
namespace {

// Whether [a, a + n) and [from, to) share a byte, and where.
bool Overlap(const char* a, std::size_t n, const char* from, const char* to, std::size_t& start,
             std::size_t& end) {
    // The pointers may belong to different arrays, where a plain < gives no dependable order;
    // std::less does.
    const std::less<const char*> before;
    const char* first = before(a, from) ? from : a;
    const char* last = before(a + n, to) ? a + n : to;
    // Ranges that only touch, or an empty one, share nothing, and start and end are then left
    // unset.
    if (!before(first, last)) {
        return false;
    }
    start = static_cast<std::size_t>(first - a);
    end = static_cast<std::size_t>(last - a);
    return true;
}

}  // namespace

IoResult TextSnapshot::PiecesFrom(std::uint64_t from, const Take& take) const {
    // Made once and reused: the first piece is the longest, as only the last can be shorter. The
    // view given to take therefore holds its bytes only during that call.
    std::unique_ptr<char[]> buffer;
    for (std::uint64_t at = from; at < size_;) {
        const std::size_t length =
            static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size_ - at));
        if (!buffer) {
            buffer = std::make_unique<char[]>(length);
        }
        {
            const std::lock_guard lock(mutex_);
            // Tested again for each piece, so a read can fail after take has already had earlier
            // pieces.
            if (broken_) {
                return IoResult::Failure("Not enough memory to keep the text as it was");
            }
            std::uint64_t stretchAt = 0;
            std::size_t copied = 0;
            // The walk starts over for each piece because Overwriting may have split the stretches
            // since the last one. With stretches of 10 and 5 bytes, a piece of 6 at offset 8 takes
            // 2 bytes from the first and 4 from the second.
            for (const Stretch& stretch : stretches_) {
                const std::uint64_t stretchEnd = stretchAt + stretch.length;
                if (stretchEnd > at + copied && copied < length) {
                    const std::size_t offset = static_cast<std::size_t>(at + copied - stretchAt);
                    const std::size_t n = std::min(stretch.length - offset, length - copied);
                    std::memcpy(buffer.get() + copied, stretch.data + offset, n);
                    copied += n;
                }
                stretchAt = stretchEnd;
            }
        }
        // Called with the mutex released, so a slow take does not hold up the owner's edits.
        if (IoResult taken = take(std::string_view(buffer.get(), length)); !taken) {
            return taken;
        }
        at += length;
    }
    return IoResult::Success();
}

std::shared_ptr<const TextSnapshot> SnapshotGuard::Take(std::string_view first,
                                                        std::string_view second) {
    auto snapshot = std::make_shared<TextSnapshot>();
    snapshot->size_ = first.size() + second.size();
    for (const std::string_view part : {first, second}) {
        if (!part.empty()) {
            snapshot->stretches_.push_back({part.data(), part.size(), true});
        }
    }
    // Readers let go of snapshots without telling the guard, so dead entries are cleared here to
    // keep the list from growing.
    std::erase_if(taken_, [](const std::weak_ptr<TextSnapshot>& t) { return t.expired(); });
    taken_.push_back(snapshot);
    return snapshot;
}

bool SnapshotGuard::Reading() const {
    return std::ranges::any_of(taken_,
                               [](const std::weak_ptr<TextSnapshot>& t) { return !t.expired(); });
}

std::vector<std::shared_ptr<TextSnapshot>> SnapshotGuard::Live() {
    std::vector<std::shared_ptr<TextSnapshot>> live;
    std::erase_if(taken_, [&live](const std::weak_ptr<TextSnapshot>& t) {
        // A single lock() both tests and holds the snapshot; a reader could drop the last
        // reference between a test and a later lock.
        std::shared_ptr<TextSnapshot> snapshot = t.lock();
        if (!snapshot) {
            return true;
        }
        live.push_back(std::move(snapshot));
        return false;
    });
    return live;
}

void SnapshotGuard::Overwriting(const char* from, const char* to) noexcept {
    if (taken_.empty()) {
        return;
    }
    try {
        for (const std::shared_ptr<TextSnapshot>& snapshot : Live()) {
            const std::lock_guard lock(snapshot->mutex_);
            if (snapshot->broken_) {
                continue;
            }
            std::vector<TextSnapshot::Stretch> kept;
            // One range can cut a stretch at its front and another at its back, each adding an
            // entry.
            kept.reserve(snapshot->stretches_.size() + 2);
            try {
                for (const TextSnapshot::Stretch& stretch : snapshot->stretches_) {
                    std::size_t start = 0;
                    std::size_t end = 0;
                    if (!stretch.owners ||
                        !Overlap(stretch.data, stretch.length, from, to, start, end)) {
                        kept.push_back(stretch);
                        continue;
                    }
                    // Overwriting bytes 30 to 40 of a 100-byte stretch leaves 30 bytes with the
                    // owner, 10 in a copy and 60 with the owner. The lengths still add up to the
                    // same size, so a reader's offsets stay right.
                    if (start > 0) {
                        kept.push_back({stretch.data, start, true});
                    }
                    auto copy = std::make_unique<char[]>(end - start);
                    std::memcpy(copy.get(), stretch.data + start, end - start);
                    kept.push_back({copy.get(), end - start, false});
                    snapshot->copies_.push_back(std::move(copy));
                    if (end < stretch.length) {
                        kept.push_back({stretch.data + end, stretch.length - end, true});
                    }
                }
            } catch (const std::bad_alloc&) {
                // The bytes cannot be kept: the reader is told, never given
                // bytes the owner changed.
                snapshot->broken_ = true;
                continue;
            }
            // Swapped in only when complete; a failed copy leaves the old list in place and
            // broken_ stops it from being read.
            snapshot->stretches_ = std::move(kept);
        }
    } catch (const std::bad_alloc&) {
        // Not even the list of snapshots could be made: none may be read on.
        for (const std::weak_ptr<TextSnapshot>& t : taken_) {
            if (const std::shared_ptr<TextSnapshot> snapshot = t.lock()) {
                const std::lock_guard lock(snapshot->mutex_);
                snapshot->broken_ = true;
            }
        }
    }
}

void SnapshotGuard::Releasing(std::vector<char>& storage) noexcept {
    if (taken_.empty() || storage.empty()) {
        return;
    }
    // Taken before the loop, as storage is empty once moved from and later snapshots are still
    // compared with this range.
    const char* const begin = storage.data();
    const char* const end = begin + storage.size();
    std::shared_ptr<std::vector<char>> kept;
    for (const std::weak_ptr<TextSnapshot>& t : taken_) {
        const std::shared_ptr<TextSnapshot> snapshot = t.lock();
        if (!snapshot) {
            continue;
        }
        // Declared after the shared pointer, so the mutex is unlocked before what may be the last
        // reference goes.
        const std::lock_guard lock(snapshot->mutex_);
        bool reads = false;
        for (const TextSnapshot::Stretch& stretch : snapshot->stretches_) {
            std::size_t start = 0;
            std::size_t stop = 0;
            reads = reads || (stretch.owners &&
                              Overlap(stretch.data, stretch.length, begin, end, start, stop));
        }
        if (!reads) {
            continue;
        }
        try {
            if (!kept) {
                // Moved, the vector keeps its elements where they are.
                kept = std::make_shared<std::vector<char>>(std::move(storage));
            }
            // Snapshots that read the same storage share it, and it is freed with the last of
            // them.
            snapshot->storages_.push_back(kept);
        } catch (const std::bad_alloc&) {
            snapshot->broken_ = true;
            continue;
        }
        for (TextSnapshot::Stretch& stretch : snapshot->stretches_) {
            // Overwriting and Detach pass over stretches without this mark, so these bytes are not
            // copied again.
            stretch.owners = false;
        }
    }
}

void SnapshotGuard::Detach() noexcept {
    for (const std::weak_ptr<TextSnapshot>& t : taken_) {
        const std::shared_ptr<TextSnapshot> snapshot = t.lock();
        if (!snapshot) {
            continue;
        }
        const std::lock_guard lock(snapshot->mutex_);
        try {
            for (TextSnapshot::Stretch& stretch : snapshot->stretches_) {
                if (stretch.owners) {
                    auto copy = std::make_unique<char[]>(stretch.length);
                    std::memcpy(copy.get(), stretch.data, stretch.length);
                    // Stored before the stretch is pointed at it: if this throws, the stretch is
                    // unchanged.
                    snapshot->copies_.push_back(std::move(copy));
                    stretch = {snapshot->copies_.back().get(), stretch.length, false};
                }
            }
        } catch (const std::bad_alloc&) {
            snapshot->broken_ = true;
        }
    }
    // From here on the guard no longer reaches these snapshots, which live on their own copies or
    // are marked broken.
    taken_.clear();
}

}  // namespace quillfen
