#include "core/text_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace quillfen {
namespace {

// A gap buffer as the editor keeps one: `first`, a gap, `second`, in one
// block of storage, which tells the guard before every write as the editor
// does.
struct GapOwner {
    GapOwner(std::string_view first, std::size_t gap, std::string_view second)
        : gapAt(first.size()), gapEnd(first.size() + gap) {
        storage.assign(first.begin(), first.end());
        storage.resize(gapEnd, '-');
        storage.insert(storage.end(), second.begin(), second.end());
    }
    std::shared_ptr<const TextSnapshot> Take() {
        return guard.Take({storage.data(), gapAt},
                          {storage.data() + gapEnd, storage.size() - gapEnd});
    }
    void Write(std::size_t at, std::string_view bytes) {
        guard.Overwriting(storage.data() + at, storage.data() + at + bytes.size());
        std::memcpy(storage.data() + at, bytes.data(), bytes.size());
    }
    void Replace() {
        std::vector<char> grown(storage.begin(), storage.end());
        guard.Releasing(storage);
        storage = std::move(grown);
        std::fill(storage.begin(), storage.end(), '#');
    }

    std::vector<char> storage;
    std::size_t gapAt;
    std::size_t gapEnd;
    SnapshotGuard guard;
};

// Whatever the owner writes after the snapshot was taken, in the text, in
// the gap or over both, and whether it gives its storage up, the snapshot
// reads the text as it was.
TEST(TextSnapshot, ReadsTheTextAsItWasWhateverTheOwnerWritesAfter) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, std::string>> writes;
        bool replaced;
    };
    // Storage: "abcdef" [0, 6), gap "----" [6, 10), "ghijkl" [10, 16).
    const Case cases[] = {
        {"nothing", {}, false},
        {"into the gap only", {{6, "XYZW"}}, false},
        {"inside the first stretch", {{2, "XY"}}, false},
        {"over the first stretch's end and the gap", {{4, "XXXXX"}}, false},
        {"over everything", {{0, "0123456789ABCDEF"}}, false},
        {"inside the second stretch, twice", {{11, "Q"}, {11, "RS"}}, false},
        {"the storage given up", {}, true},
        {"written, then given up", {{0, "ZZ"}, {12, "ZZZZ"}}, true},
    };
    for (const Case& c : cases) {
        GapOwner owner("abcdef", 4, "ghijkl");
        const std::shared_ptr<const TextSnapshot> snapshot = owner.Take();
        for (const auto& [at, bytes] : c.writes) {
            owner.Write(at, bytes);
        }
        if (c.replaced) {
            owner.Replace();
        }
        EXPECT_EQ(snapshot->Size(), 12u) << c.name;
        EXPECT_EQ(CollectBytes(*snapshot), "abcdefghijkl") << c.name;
    }
}

TEST(TextSnapshot, EachSnapshotKeepsItsOwnState) {
    GapOwner owner("abc", 3, "def");
    const auto before = owner.Take();
    owner.Write(1, "X");
    const auto after = owner.Take();
    owner.Write(0, "YYY");
    owner.Replace();
    EXPECT_EQ(CollectBytes(*before), "abcdef");
    EXPECT_EQ(CollectBytes(*after), "aXcdef");
}

TEST(TextSnapshot, OutlivesItsOwner) {
    std::shared_ptr<const TextSnapshot> snapshot;
    {
        GapOwner owner("page ", 1, "text");
        snapshot = owner.Take();
    }
    EXPECT_EQ(CollectBytes(*snapshot), "page text");
}

// A snapshot larger than one piece is handed out in pieces of kPiece bytes,
// across the gap, and a failure of the taker stops it.
TEST(TextSnapshot, IsHandedOutInPiecesUntilTheTakerFails) {
    const std::string first(TextSnapshot::kPiece + 10, 'a');
    const std::string second(TextSnapshot::kPiece, 'b');
    GapOwner owner(first, 7, second);
    const auto snapshot = owner.Take();
    std::vector<std::size_t> sizes;
    std::string read;
    ASSERT_TRUE(snapshot->Pieces([&](std::string_view piece) {
        sizes.push_back(piece.size());
        read.append(piece);
        return IoResult::Success();
    }));
    EXPECT_EQ(sizes, (std::vector<std::size_t>{TextSnapshot::kPiece, TextSnapshot::kPiece, 10}));
    EXPECT_TRUE(read == first + second);

    int calls = 0;
    const IoResult stopped = snapshot->Pieces([&](std::string_view) {
        ++calls;
        return IoResult::Failure("disk full");
    });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(stopped.reason, "disk full");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quillfen
