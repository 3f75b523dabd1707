#include "core/page_scan.h"

#include "core/encoding_detect.h"
#include "core/utf8_scan.h"

namespace quillfen {
namespace {

using namespace std::string_view_literals;

// DetectEncoding looks no further for a byte-order mark or a META charset.
constexpr std::size_t kFront = 1024;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF"sv;

// How long the sequence a byte starts is, as Utf8SequenceLength counts it
// once whole; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Where the last sequence of `piece` starts if the piece cuts it short;
// the piece's size when it does not.
std::size_t CutAt(std::string_view piece) {
    std::size_t at = piece.size();
    for (int back = 0; back < 3 && at > 0; ++back) {
        const auto byte = static_cast<unsigned char>(piece[at - 1]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t wanted = SequenceLength(byte);
            return wanted > piece.size() - (at - 1) ? at - 1 : piece.size();
        }
        --at;
    }
    return piece.size();
}

}  // namespace

bool Utf8PageScan::Add(std::string_view piece) {
    if (front_.size() < kFront) {
        front_.append(piece.substr(0, kFront - front_.size()));
    }
    if (!lineEnd_ && !piece.empty()) {
        if (lastWasCr_) {
            lineEnd_ = piece.front() == '\n' ? LineEnd::CrLf : LineEnd::Cr;
        } else if (const std::size_t at = piece.find_first_of("\r\n");
                   at != std::string_view::npos) {
            if (piece[at] == '\n') {
                lineEnd_ = LineEnd::Lf;
            } else if (at + 1 < piece.size()) {
                lineEnd_ = piece[at + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
            } else {
                lastWasCr_ = true;
            }
        }
    }
    ascii_ = ascii_ && IsAscii(piece);
    if (valid_) {
        // The sequence the last piece cut, made whole from this one's front.
        while (!cut_.empty() && !piece.empty() &&
               cut_.size() < SequenceLength(static_cast<unsigned char>(cut_.front()))) {
            cut_ += piece.front();
            piece.remove_prefix(1);
        }
        if (!cut_.empty() &&
            cut_.size() == SequenceLength(static_cast<unsigned char>(cut_.front()))) {
            valid_ = Utf8SequenceLength(cut_, 0) == cut_.size();
            cut_.clear();
        }
        if (valid_ && cut_.empty()) {
            const std::size_t cutAt = CutAt(piece);
            valid_ = !FirstInvalidUtf8(piece.substr(0, cutAt));
            cut_.assign(piece.substr(cutAt));
        }
    }
    return valid_ || front_.size() < kUtf8Mark.size() || front_.starts_with(kUtf8Mark);
}

std::optional<PageFormat> Utf8PageScan::Finish() const {
    // As DetectEncoding decides, in its order.
    static constexpr std::string_view kWideMarks[] = {"\xFF\xFE\0\0"sv, "\0\0\xFE\xFF"sv};
    for (const std::string_view mark : kWideMarks) {
        if (front_.starts_with(mark)) {
            return std::nullopt;
        }
    }
    const PageFormat utf8{Encoding::Utf8,
                          lineEnd_.value_or(lastWasCr_ ? LineEnd::Cr : LineEnd::CrLf)};
    if (front_.starts_with(kUtf8Mark)) {
        return utf8;
    }
    if (front_.starts_with("\xFF\xFE"sv) || front_.starts_with("\xFE\xFF"sv)) {
        return std::nullopt;
    }
    if (ascii_) {
        const std::optional<Encoding> declared = DeclaredEncoding(front_);
        return !declared || *declared == Encoding::Utf8 ? std::optional(utf8) : std::nullopt;
    }
    return valid_ && cut_.empty() ? std::optional(utf8) : std::nullopt;
}

}  // namespace quillfen
