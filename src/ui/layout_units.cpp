#include "ui/layout_units.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// Styles go to Scintilla this many bytes at a time, so that a page of any
// size needs no second copy of itself.
constexpr Pos kChunk = 1 << 20;

// Each range marked alone costs the editor a notice of changed styles, about
// as much as a kilobyte marked with the rest (LayoutUnitsKeeper::MarkPieces).
constexpr Pos kBytesPerRange = 1024;

bool EndsUnit(char c) {
    return c == ' ' || c == '>';
}

// The style the byte at `at` takes, going on from the byte before it.
char StyleGoingOn(QsciScintillaBase& editor, Pos at) {
    if (at <= 0) {
        return 0;
    }
    const auto before = static_cast<unsigned long>(at - 1);
    char style = static_cast<char>(editor.SendScintilla(Sci::SCI_GETSTYLEAT, before) & 1);
    if (EndsUnit(static_cast<char>(editor.SendScintilla(Sci::SCI_GETCHARAT, before)))) {
        style ^= 1;
    }
    return style;
}

// Each byte's style into `out`, going on from `style`, which is left as the
// style of the byte after them. Sixty-four bytes at a time without a branch:
// where units end is as good as random. A byte's style is the parity of the
// unit ends before it, a running XOR of their bits.
void UnitStyles(const char* text, Pos size, char& style, char* out) {
    // The eight bytes, each 0 or 1, that spread the eight bits of a byte.
    static const auto kSpread = [] {
        std::array<std::uint64_t, 256> spread{};
        for (unsigned bits = 0; bits < 256; ++bits) {
            for (unsigned k = 0; k < 8; ++k) {
                spread[bits] |= std::uint64_t((bits >> k) & 1U) << (8 * k);
            }
        }
        return spread;
    }();
    Pos i = 0;
    for (; i + 64 <= size; i += 64) {
        std::uint64_t ends = 0;
#if defined(__SSE2__)
        const __m128i blank = _mm_set1_epi8(' ');
        const __m128i close = _mm_set1_epi8('>');
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 16 * part));
            const __m128i end =
                _mm_or_si128(_mm_cmpeq_epi8(bytes, blank), _mm_cmpeq_epi8(bytes, close));
            ends |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(end))) << (16 * part);
        }
#else
        for (int k = 0; k < 64; ++k) {
            ends |= std::uint64_t(EndsUnit(text[i + k])) << k;
        }
#endif
        // The parity of the ends up to and including each byte.
        std::uint64_t upTo = ends;
        for (int shift = 1; shift < 64; shift *= 2) {
            upTo ^= upTo << shift;
        }
        const std::uint64_t styles = (upTo << 1) ^ (style != 0 ? ~std::uint64_t{0} : 0);
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t spread = kSpread[(styles >> (8 * k)) & 0xFF];
            std::memcpy(out + i + 8 * k, &spread, sizeof spread);
        }
        style ^= static_cast<char>(upTo >> 63);
    }
    for (; i < size; ++i) {
        out[i] = style;
        style ^= static_cast<char>(EndsUnit(text[i]));
    }
}

}  // namespace

void MarkLayoutUnits(QsciScintillaBase& editor, Pos start, Pos length) {
    if (length <= 0) {
        return;
    }
    char style = StyleGoingOn(editor, start);
    // The text is read on both sides of the editor's gap where it stands,
    // without moving the gap.
    const Pos gap = editor.SendScintilla(Sci::SCI_GETGAPPOSITION);
    const auto text = [&editor](Pos at, Pos size) {
        return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(editor.SendScintilla(
            Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(at), static_cast<long>(size))));
    };
    std::string styles;
    editor.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
    for (Pos done = 0; done < length; done += kChunk) {
        const Pos size = std::min(kChunk, length - done);
        styles.resize(static_cast<std::size_t>(size));
        const Pos from = start + done;
        const Pos before = std::clamp<Pos>(gap - from, 0, size);
        if (before > 0) {
            UnitStyles(text(from, before), before, style, styles.data());
        }
        if (before < size) {
            UnitStyles(text(from + before, size - before), size - before, style,
                       styles.data() + before);
        }
        editor.SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<std::uintptr_t>(size),
                             styles.data());
    }
}

std::vector<std::pair<Pos, Pos>> StaleAfterPieces(const TextPieces& text, Pos start, Pos length,
                                                  std::span<const SplicePiece> pieces,
                                                  std::string_view bytes) {
    const auto firstSize = static_cast<Pos>(text.first.size());
    // Whether the `size` bytes at `from` end an odd number of units, and
    // whether one ends before the last of them.
    struct Ends {
        bool odd = false;
        bool inner = false;
    };
    const auto read = [](const char* from, Pos size, Ends ends) {
        for (Pos i = 0; i < size; ++i) {
            if (EndsUnit(from[i])) {
                ends.odd = !ends.odd;
                ends.inner = ends.inner || i + 1 < size;
            }
        }
        return ends;
    };
    // Where none of the new bytes ends a unit, none of them needs a look.
    const bool newEnds =
        !bytes.empty() && (std::memchr(bytes.data(), ' ', bytes.size()) != nullptr ||
                           std::memchr(bytes.data(), '>', bytes.size()) != nullptr);
    std::vector<std::pair<Pos, Pos>> stale;
    const auto add = [&stale](Pos from, Pos to) {
        if (from >= to) {
            return;
        }
        if (!stale.empty() && stale.back().second >= from) {
            stale.back().second = std::max(stale.back().second, to);
        } else {
            stale.emplace_back(from, to);
        }
    };
    constexpr std::size_t kAhead = 16;
    bool flipped = false;  // the bytes after the piece at hand
    Pos shift = 0;
    Pos offset = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const SplicePiece& piece = pieces[i];
        const Pos from = start + piece.start;
        // The pieces lie apart in a text far larger than the caches: the
        // bytes of one some way ahead are asked for now.
        if (i + kAhead < pieces.size()) {
            const Pos ahead = start + pieces[i + kAhead].start;
            __builtin_prefetch(ahead < firstSize ? text.first.data() + ahead
                                                 : text.second.data() + (ahead - firstSize));
        }
        const Pos before = std::clamp<Pos>(firstSize - from, 0, piece.length);
        Ends old;
        if (before > 0) {
            old = read(text.first.data() + from, before, old);
        }
        if (before < piece.length) {
            old =
                read(text.second.data() + (from + before - firstSize), piece.length - before, old);
        }
        const Ends made = newEnds ? read(bytes.data() + offset, piece.newLength, Ends{}) : Ends{};
        const Pos at = from + shift;
        if (flipped || piece.length == 0 || made.inner) {
            add(at, at + piece.newLength);
        }
        flipped = flipped != (old.odd != made.odd);
        shift += piece.newLength - piece.length;
        offset += piece.newLength;
        if (flipped) {
            add(at + piece.newLength, i + 1 < pieces.size() ? start + pieces[i + 1].start + shift
                                                            : start + length + shift);
        }
    }
    return stale;
}

void InsertedRanges::Inserted(Pos at, Pos length) {
    if (length <= 0) {
        return;
    }
    // Ranges from `at` on move along; one that `at` falls inside or at the
    // end of takes the new text in.
    auto first = std::lower_bound(ranges_.begin(), ranges_.end(), at,
                                  [](const std::pair<Pos, Pos>& r, Pos p) { return r.second < p; });
    for (auto it = first; it != ranges_.end(); ++it) {
        if (it->first >= at) {
            it->first += length;
        }
        it->second += length;
    }
    if (first != ranges_.end() && first->first <= at) {
        first->first = std::min(first->first, at);
    } else {
        first = ranges_.insert(first, {at, at + length});
    }
    // The new text may now touch the range after it.
    const auto next = std::next(first);
    if (next != ranges_.end() && next->first <= first->second) {
        first->second = std::max(first->second, next->second);
        ranges_.erase(next);
    }
    if (ranges_.size() > kMostRanges) {
        auto closest = ranges_.begin();
        for (auto it = ranges_.begin(); std::next(it) != ranges_.end(); ++it) {
            if (std::next(it)->first - it->second < std::next(closest)->first - closest->second) {
                closest = it;
            }
        }
        closest->second = std::next(closest)->second;
        ranges_.erase(std::next(closest));
    }
}

void InsertedRanges::Deleted(Pos at, Pos length) {
    if (length <= 0) {
        return;
    }
    const auto moved = [at, length](Pos p) { return p <= at ? p : std::max(at, p - length); };
    std::vector<std::pair<Pos, Pos>> kept;
    kept.reserve(ranges_.size());
    for (const auto& [start, end] : ranges_) {
        const std::pair<Pos, Pos> range{moved(start), moved(end)};
        if (range.first == range.second) {
            continue;
        }
        if (!kept.empty() && kept.back().second >= range.first) {
            kept.back().second = range.second;
        } else {
            kept.push_back(range);
        }
    }
    ranges_ = std::move(kept);
}

void InsertedRanges::Marked(Pos start, Pos end) {
    std::vector<std::pair<Pos, Pos>> kept;
    kept.reserve(ranges_.size() + 1);
    for (const auto& range : ranges_) {
        if (range.second <= start || range.first >= end) {
            kept.push_back(range);
            continue;
        }
        if (range.first < start) {
            kept.emplace_back(range.first, start);
        }
        if (range.second > end) {
            kept.emplace_back(end, range.second);
        }
    }
    ranges_ = std::move(kept);
}

LayoutUnitsKeeper::LayoutUnitsKeeper(QsciScintillaBase& editor) : editor_(editor) {
    connect(&editor_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int change, const char*, int length) {
                if (change & Sci::SC_MOD_BEFOREINSERT) {
                    inserted_.Inserted(position, length);
                } else if (change & Sci::SC_MOD_BEFOREDELETE) {
                    inserted_.Deleted(position, length);
                }
            });
    connect(&editor_, &QsciScintillaBase::SCN_STYLENEEDED, this, [this] { StyleNeeded(); });
}

void LayoutUnitsKeeper::Mark(Pos start, Pos length) {
    MarkLayoutUnits(editor_, start, length);
    inserted_.Marked(start, start + length);
}

void LayoutUnitsKeeper::Settle() {
    const Pos total = editor_.SendScintilla(Sci::SCI_GETLENGTH);
    for (const auto& [start, end] : inserted_.Ranges()) {
        const Pos from = std::min(start, total);
        MarkLayoutUnits(editor_, from, std::min(end, total) - from);
    }
    inserted_.Clear();
}

void LayoutUnitsKeeper::MarkPieces(Pos start, Pos length,
                                   const std::vector<std::pair<Pos, Pos>>& stale) {
    Pos bytes = 0;
    for (const auto& [from, to] : stale) {
        bytes += to - from;
    }
    // Ranges many or long enough are marked with the whole stretch, which
    // gives the same styles.
    if (static_cast<Pos>(stale.size()) * kBytesPerRange + bytes > length) {
        Mark(start, length);
        return;
    }
    for (const auto& [from, to] : stale) {
        MarkLayoutUnits(editor_, from, to - from);
    }
    inserted_.Marked(start, start + length);
}

void LayoutUnitsKeeper::StyleNeeded() {
    const Pos total = editor_.SendScintilla(Sci::SCI_GETLENGTH);
    Settle();
    editor_.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(total), 0L);
}

}  // namespace quillfen
