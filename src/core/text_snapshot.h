#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/byte_source.h"

namespace quillfen {

// One state of a text that its owner goes on changing in place, read on
// another thread: the editor control's text, kept in one block of storage
// as two stretches around a gap, written to a file while the user types.
//
// Taking one copies nothing. Its bytes are read where they stand, in the
// owner's storage, until the owner is about to write over them or give
// that storage up: the SnapshotGuard is told first, on the owner's thread,
// and copies the bytes about to be written (as many as the owner's own
// write moves, so at most as much again), or takes the storage into the
// snapshot's keeping, where its bytes stay where they were. So the reader
// never reads memory the owner changes or frees, and what it reads is
// always the text as it was when the snapshot was taken.
//
// Each piece is copied out under the snapshot's lock, and the guard takes
// the same lock before the owner writes: the owner waits at most for the
// copy of one piece (kPiece bytes), never for the disk.
class TextSnapshot : public ByteSource {
  public:
    static constexpr std::size_t kPiece = 1 << 20;

    std::uint64_t Size() const override { return size_; }
    // Fails only when memory ran out for a copy the owner needed to make
    // before it wrote; the snapshot can then no longer be read.
    IoResult Pieces(const Take& take) const override { return PiecesFrom(0, take); }
    IoResult PiecesFrom(std::uint64_t from, const Take& take) const override;

  private:
    friend class SnapshotGuard;
    struct Stretch {
        const char* data;
        std::size_t length;
        // In the owner's present storage, which it may write; otherwise in
        // a copy or a storage the snapshot keeps.
        bool owners;
    };

    mutable std::mutex mutex_;
    std::uint64_t size_ = 0;
    // In the order of the text.
    std::vector<Stretch> stretches_;
    std::vector<std::unique_ptr<char[]>> copies_;
    std::vector<std::shared_ptr<std::vector<char>>> storages_;
    bool broken_ = false;
};

// The owner's side of its snapshots. All of it runs on the owner's thread.
class SnapshotGuard {
  public:
    SnapshotGuard() = default;
    SnapshotGuard(const SnapshotGuard&) = delete;
    SnapshotGuard& operator=(const SnapshotGuard&) = delete;
    // Snapshots still being read keep copies of what they read.
    ~SnapshotGuard() { Detach(); }

    // The text whose bytes are `first` then `second`, both in the owner's
    // present storage.
    std::shared_ptr<const TextSnapshot> Take(std::string_view first, std::string_view second);
    // Whether a snapshot taken is still being read: each write the owner
    // makes meanwhile has it copy the bytes written over.
    bool Reading() const;
    // The owner is about to write the bytes [from, to) of its storage.
    void Overwriting(const char* from, const char* to) noexcept;
    // The owner is about to give its storage up; it may be moved from.
    void Releasing(std::vector<char>& storage) noexcept;
    // Every snapshot still being read copies what it reads in the owner's
    // storage: the owner goes away.
    void Detach() noexcept;

  private:
    // The snapshots that are still being read.
    std::vector<std::shared_ptr<TextSnapshot>> Live();

    std::vector<std::weak_ptr<TextSnapshot>> taken_;
};

}  // namespace quillfen
