#include "ui/layout_units.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// Styles go to Scintilla this many bytes at a time, so that a page of any
// size needs no second copy of itself.
constexpr Pos kChunk = 1 << 20;

bool EndsUnit(char c) {
    return c == ' ' || c == '>';
}

}  // namespace

void MarkLayoutUnits(QsciScintillaBase& editor, Pos start, Pos length) {
    if (length <= 0) {
        return;
    }
    char style = 0;
    if (start > 0) {
        const auto before = static_cast<unsigned long>(start - 1);
        style = static_cast<char>(editor.SendScintilla(Sci::SCI_GETSTYLEAT, before) & 1);
        if (EndsUnit(static_cast<char>(editor.SendScintilla(Sci::SCI_GETCHARAT, before)))) {
            style ^= 1;
        }
    }
    const auto* text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(
        editor.SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start),
                             static_cast<long>(length))));
    std::string styles;
    editor.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
    for (Pos done = 0; done < length; done += kChunk) {
        const Pos size = std::min(kChunk, length - done);
        styles.resize(static_cast<std::size_t>(size));
        for (Pos i = 0; i < size; ++i) {
            styles[static_cast<std::size_t>(i)] = style;
            // Without a branch: where units end is as good as random.
            style ^= static_cast<char>(EndsUnit(text[done + i]));
        }
        editor.SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<std::uintptr_t>(size),
                             styles.data());
    }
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

void LayoutUnitsKeeper::StyleNeeded() {
    const Pos total = editor_.SendScintilla(Sci::SCI_GETLENGTH);
    for (const auto& [start, end] : inserted_.Ranges()) {
        const Pos from = std::min(start, total);
        MarkLayoutUnits(editor_, from, std::min(end, total) - from);
    }
    inserted_.Clear();
    editor_.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(total), 0L);
}

}  // namespace quillfen
