/*
 * Carries the page between the editor's UTF-8 text and the file's bytes, and rebuilds text from a
 * list of replaced stretches. A load reads the bytes and has OpenPage decode them; a save collects
 * bytes, text and options in PrepareWrite, then hands them to WriteFileAtomic. The encoding in
 * format_ picks the path: UTF-8 text goes out as it stands, any other is encoded first. ReadPage
 * and PrepareWrite fill their output argument only on success.
 */
#include "core/editor_page.h"

#include <algorithm>
#include <utility>

#include "core/atomic_writer.h"
#include "core/line_ends.h"
#include "core/page_encoding.h"
#include "core/utf8_scan.h"

namespace quillfen {
namespace {

// Why the character at `at` cannot be written, with its line.
std::string UnwritableReason(std::string_view text, std::size_t at, Encoding encoding) {
    const std::string line = std::to_string(LineNumberAt(text, at) + 1);
    const std::string name(EncodingName(encoding));
    const std::size_t length = Utf8SequenceLength(text, at);
    // No valid sequence starts here, so the message cannot quote a character.
    if (length == 0) {
        return "line " + line + " holds a byte that is not a character, which " + name +
               " cannot hold. Nothing was written.";
    }
    return "line " + line + " holds \"" + std::string(text.substr(at, length)) + "\", which " +
           name +
           " lacks, inside a script, a style or a comment, where a character reference would "
           "not be read as one. Nothing was written; View > Encoding > Convert to UTF-8… "
           "keeps every character.";
}

}  // namespace

std::string SplicedPieces(std::string_view old, std::span<const SplicePiece> pieces,
                          std::string_view bytes) {
    std::string made;
    made.reserve(std::size_t(SplicedLength(Pos(old.size()), pieces)));
    std::size_t kept = 0;
    std::size_t offset = 0;
    // With old "abcdef", pieces {1, 2, 3} and {4, 1, 0} and bytes "XYZ", this appends "a", "XYZ",
    // "d" and nothing, and the tail adds "f": "aXYZdf". Pieces must be in order and must not
    // overlap, or the unsigned subtraction below wraps.
    for (const SplicePiece& piece : pieces) {
        made.append(old.substr(kept, std::size_t(piece.start) - kept));
        made.append(bytes.substr(offset, std::size_t(piece.newLength)));
        offset += std::size_t(piece.newLength);
        kept = std::size_t(piece.start + piece.length);
    }
    made.append(old.substr(kept));
    return made;
}

std::string TextPieces::Copy(Pos from, Pos to) const {
    const auto split = Pos(first.size());
    const Pos size = split + Pos(second.size());
    from = std::clamp<Pos>(from, 0, size);
    // Bounded below by the clamped `from`, so a reversed range gives an empty copy.
    to = std::clamp<Pos>(to, from, size);
    std::string copy;
    copy.reserve(std::size_t(to - from));
    if (from < split) {
        copy.append(first.substr(std::size_t(from), std::size_t(std::min(to, split) - from)));
    }
    if (to > split) {
        // With "abc" and "defg", Copy(2, 5) takes "c" above, then starts at 0 here and takes 2
        // bytes: "cde".
        const Pos start = std::max(from, split) - split;
        copy.append(second.substr(std::size_t(start), std::size_t(to - split - start)));
    }
    return copy;
}

Pos SplicedLength(Pos length, std::span<const SplicePiece> pieces) {
    for (const SplicePiece& piece : pieces) {
        length += piece.newLength - piece.length;
    }
    return length;
}

// Builds the whole new stretch and makes one SpliceText of it, so the kept bytes are written again
// too. An editor that can leave them in place overrides this.
void EditorPage::SplicePieces(Pos start, Pos length, std::span<const SplicePiece> pieces,
                              std::string_view bytes) {
    const std::string_view text = TextView();
    start = std::clamp<Pos>(start, 0, Pos(text.size()));
    length = std::clamp<Pos>(length, 0, Pos(text.size()) - start);
    SpliceText(start, length,
               SplicedPieces(text.substr(std::size_t(start), std::size_t(length)), pieces, bytes));
}

void EditorPage::SetFormat(const PageFormat& format) {
    // Text undone back from before would be written in the wrong encoding.
    if (format.encoding != format_.encoding) {
        ClearUndoHistory();
    }
    // Stored before the call below, so that an override of FormatChanged sees the new format.
    format_ = format;
    FormatChanged();
}

std::optional<std::string> EditorPage::PageBytes() const {
    return EncodePage(TextView(), format_.encoding);
}

std::optional<Pos> EditorPage::UnwritableAt() const {
    std::size_t stuck = std::string_view::npos;
    // A failure that leaves `stuck` unset has no position to report, so an empty result does not
    // promise that a save will succeed.
    if (format_.encoding == Encoding::Utf8 || EncodePage(TextView(), format_.encoding, &stuck) ||
        stuck == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<Pos>(stuck);
}

std::string_view EditorPage::PageBytesView(std::string& encoded) const {
    if (format_.encoding != Encoding::Utf8) {
        // When encoding fails, `encoded` stays untouched and the text itself is returned.
        if (std::optional<std::string> bytes = PageBytes()) {
            encoded = std::move(*bytes);
            return encoded;
        }
    }
    return TextView();
}

IoResult EditorPage::ReadPage(const std::string& path, OpenedPage& page,
                              std::uint64_t maxBytes) const {
    std::string bytes;
    IoResult result = ReadFileBytes(path, bytes, maxBytes);
    if (!result) {
        return result;
    }
    OpenedPage opened = OpenPage(std::move(bytes));
    // Decoding can make the page longer than its file: a Latin-1 "é" is one byte there and two in
    // UTF-8. The limit is therefore checked again.
    if (IoResult fits = CheckFileSize(opened.text.size(), maxBytes); !fits) {
        return fits;
    }
    page = std::move(opened);
    return result;
}

IoResult EditorPage::PrepareWrite(PageWrite& write) const {
    PageWrite prepared{.bytes = nullptr, .text = Snapshot(), .options = saveOptions_};
    if (format_.encoding == Encoding::Utf8) {
        // Both members share one snapshot, so nothing is encoded or copied.
        prepared.bytes = prepared.text;
        write = std::move(prepared);
        return IoResult::Success();
    }
    std::size_t stuck = std::string_view::npos;
    std::optional<std::string> bytes = EncodePage(TextView(), format_.encoding, &stuck);
    // A set `stuck` means one character is at fault; unset, the encoding as a whole is
    // unavailable.
    if (!bytes && stuck != std::string_view::npos) {
        return IoResult::Failure(UnwritableReason(TextView(), stuck, format_.encoding));
    }
    if (!bytes) {
        return IoResult::Failure("This system cannot write text in " +
                                 std::string(EncodingName(format_.encoding)) + ".");
    }
    prepared.bytes = std::make_shared<StringSource>(std::move(*bytes));
    write = std::move(prepared);
    return IoResult::Success();
}

IoResult EditorPage::WritePage(const std::string& path) const {
    PageWrite write;
    // Returns before the file at `path` is touched.
    if (IoResult prepared = PrepareWrite(write); !prepared) {
        return prepared;
    }
    return WriteFileAtomic(path, *write.bytes, write.options);
}

}  // namespace quillfen
