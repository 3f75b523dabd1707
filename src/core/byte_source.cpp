/*
 * Passes bytes to a callback piece by piece, from one string or from several sources in turn. An
 * empty string makes no call at all, and a failure from the callback ends the walk and is
 * returned.
 */
#include "core/byte_source.h"

namespace quillfen {

// `at` counts the bytes seen so far. With two pieces of 4 bytes and `from` 6, the first ends at 4
// and is skipped, and the second starts at 4 and loses its first 2 bytes.
IoResult ByteSource::PiecesFrom(std::uint64_t from, const Take& take) const {
    std::uint64_t at = 0;
    return Pieces([from, &take, &at](std::string_view piece) {
        const std::uint64_t start = at;
        at += piece.size();
        if (at <= from) {
            return IoResult::Success();
        }
        return take(piece.substr(from > start ? static_cast<std::size_t>(from - start) : 0));
    });
}

IoResult ViewSource::Pieces(const Take& take) const {
    return bytes_.empty() ? IoResult::Success() : take(bytes_);
}

IoResult StringSource::Pieces(const Take& take) const {
    return bytes_.empty() ? IoResult::Success() : take(bytes_);
}

std::uint64_t JoinedSource::Size() const {
    std::uint64_t size = 0;
    for (const ByteSource* part : parts_) {
        size += part->Size();
    }
    return size;
}

IoResult JoinedSource::Pieces(const Take& take) const {
    for (const ByteSource* part : parts_) {
        if (IoResult taken = part->Pieces(take); !taken) {
            return taken;
        }
    }
    return IoResult::Success();
}

std::string CollectBytes(const ByteSource& source) {
    std::string bytes;
    bytes.reserve(source.Size());
    static_cast<void>(source.Pieces([&bytes](std::string_view piece) {
        bytes.append(piece);
        return IoResult::Success();
    }));
    return bytes;
}

}  // namespace quillfen
