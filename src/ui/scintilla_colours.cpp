#include "ui/scintilla_colours.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// Styles below Scintilla's predefined ones (STYLE_DEFAULT is 32).
constexpr std::size_t kMaxColours = 32;
// Runs closer together than this are styled in one call, the black bytes
// between them included; past it a call per run is cheaper.
constexpr Pos kJoinGap = 64;

long ScintillaColour(Rgb colour) {
    return colour.red | (colour.green << 8) | (colour.blue << 16);
}

int Distance(Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

}  // namespace

// Walks the shown stretches along with positions that never go back, the
// first of them `from`.
class ScintillaColours::Shown {
  public:
    Shown(const std::vector<Run>& stretches, Pos from)
        : stretches_(stretches),
          at_(static_cast<std::size_t>(
              std::partition_point(stretches.begin(), stretches.end(),
                                   [from](const Run& s) { return s.End() <= from; }) -
              stretches.begin())) {}

    // Whether every byte of [from, to) is black.
    bool Black(Pos from, Pos to) {
        while (at_ < stretches_.size() && stretches_[at_].End() <= from) {
            ++at_;
        }
        return at_ == stretches_.size() || stretches_[at_].start >= to;
    }
    // Whether Scintilla already holds the run in its colour.
    bool Holds(const Run& run) {
        if (Black(run.start, run.End())) {
            return run.style == 0;
        }
        const Run& stretch = stretches_[at_];
        return stretch.style == run.style && stretch.start <= run.start &&
               stretch.End() >= run.End();
    }

  private:
    const std::vector<Run>& stretches_;
    std::size_t at_;
};

ScintillaColours::ScintillaColours(QsciScintilla& editor) : editor_(editor), palette_{kBlack} {}

int ScintillaColours::StyleFor(Rgb colour) {
    const auto known = std::find(palette_.begin(), palette_.end(), colour);
    if (known != palette_.end()) {
        return static_cast<int>(known - palette_.begin());
    }
    if (palette_.size() == kMaxColours) {
        // Out of styles: draw with the closest colour there is.
        const auto closest = std::min_element(
            palette_.begin(), palette_.end(),
            [colour](Rgb a, Rgb b) { return Distance(a, colour) < Distance(b, colour); });
        return static_cast<int>(closest - palette_.begin());
    }
    const int style = static_cast<int>(palette_.size());
    palette_.push_back(colour);
    editor_.SendScintilla(Sci::SCI_STYLESETFORE, static_cast<unsigned long>(style),
                          ScintillaColour(colour));
    return style;
}

void ScintillaColours::Colour(Pos start, Pos length, Rgb colour) {
    const Run run{start, length, StyleFor(colour)};
    if (applied_ < pending_.size() && start < pending_.back().End()) {
        if (start <= pending_[applied_].start && run.End() >= pending_.back().End()) {
            // Every run still waiting would be painted over.
            pending_.resize(applied_);
        } else {
            Flush();
        }
    }
    if (applied_ == pending_.size()) {
        pending_.clear();
        applied_ = 0;
        if (Shown(shown_, start).Holds(run)) {
            return;
        }
    }
    pending_.push_back(run);
}

Rgb ScintillaColours::ColourAt(Pos position) const {
    FlushRange(0, position + 1);
    const auto style = static_cast<std::size_t>(
        editor_.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
    return style < palette_.size() ? palette_[style] : kBlack;
}

void ScintillaColours::FlushRange(Pos from, Pos to) const {
    const auto waiting = pending_.begin() + static_cast<std::ptrdiff_t>(applied_);
    const auto first = std::partition_point(waiting, pending_.end(),
                                            [from](const Run& r) { return r.End() <= from; });
    const auto last =
        std::partition_point(first, pending_.end(), [to](const Run& r) { return r.start < to; });
    if (first == last) {
        return;
    }
    // Runs handed over for an earlier range stay collected; Scintilla holds
    // them already, so they are skipped here.
    std::vector<Run> changes;
    Shown held(shown_, first->start);
    for (auto run = first; run != last; ++run) {
        if (!held.Holds(*run)) {
            changes.push_back(*run);
        }
    }
    if (first == waiting) {
        applied_ = static_cast<std::size_t>(last - pending_.begin());
        if (applied_ == pending_.size()) {
            pending_.clear();
            applied_ = 0;
        }
    }
    if (changes.empty()) {
        return;
    }
    // Neighbouring runs go to Scintilla as one stretch of styles when the
    // bytes between them are black.
    Shown gaps(shown_, changes.front().start);
    std::size_t group = 0;
    while (group < changes.size()) {
        std::size_t end = group;
        while (end + 1 < changes.size() &&
               changes[end + 1].start - changes[end].End() <= kJoinGap &&
               gaps.Black(changes[end].End(), changes[end + 1].start)) {
            ++end;
        }
        Apply(changes, group, end);
        group = end + 1;
    }
    Record(changes);
}

void ScintillaColours::Apply(const std::vector<Run>& runs, std::size_t first,
                             std::size_t last) const {
    if (first == last) {
        const Run& run = runs[first];
        if (run.style != 0) {
            Style(run.start, run.length, run.style);
            return;
        }
        // Only the coloured stretches inside the run need turning black.
        const auto from = std::partition_point(shown_.begin(), shown_.end(),
                                               [&](const Run& s) { return s.End() <= run.start; });
        const auto to = std::partition_point(from, shown_.end(),
                                             [&](const Run& s) { return s.start < run.End(); });
        const Pos start = std::max(run.start, from->start);
        Style(start, std::min(run.End(), std::prev(to)->End()) - start, 0);
        return;
    }
    const Pos from = runs[first].start;
    std::string styles(static_cast<std::size_t>(runs[last].End() - from), '\0');
    for (std::size_t i = first; i <= last; ++i) {
        std::memset(styles.data() + (runs[i].start - from), runs[i].style,
                    static_cast<std::size_t>(runs[i].length));
    }
    editor_.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(from), 0L);
    editor_.SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<std::uintptr_t>(styles.size()),
                          styles.data());
}

void ScintillaColours::Record(const std::vector<Run>& changes) const {
    // Only the stretches between the first and the last change can move.
    const auto from = std::partition_point(shown_.begin(), shown_.end(), [&](const Run& s) {
        return s.End() <= changes.front().start;
    });
    const auto to = std::partition_point(
        from, shown_.end(), [&](const Run& s) { return s.start < changes.back().End(); });
    std::vector<Run> old(from, to);
    std::vector<Run> merged;
    merged.reserve(old.size() + changes.size());
    std::size_t s = 0;
    for (const Run& change : changes) {
        while (s < old.size() && old[s].End() <= change.start) {
            merged.push_back(old[s++]);
        }
        // What a change covers of the old stretches is gone; what sticks out
        // on either side stays.
        while (s < old.size() && old[s].start < change.End()) {
            const Run stretch = old[s];
            if (stretch.start < change.start) {
                merged.push_back({stretch.start, change.start - stretch.start, stretch.style});
            }
            if (stretch.End() > change.End()) {
                old[s] = {change.End(), stretch.End() - change.End(), stretch.style};
                break;
            }
            ++s;
        }
        if (change.style != 0) {
            merged.push_back(change);
        }
    }
    merged.insert(merged.end(), old.begin() + static_cast<std::ptrdiff_t>(s), old.end());
    const auto at = shown_.erase(from, to);
    shown_.insert(at, merged.begin(), merged.end());
}

void ScintillaColours::Style(Pos start, Pos length, int style) const {
    editor_.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
    editor_.SendScintilla(Sci::SCI_SETSTYLING, static_cast<unsigned long>(length),
                          static_cast<long>(style));
}

void ScintillaColours::BeforeReplace(Pos start, Pos length) {
    pending_.clear();
    applied_ = 0;
    if (shown_.empty()) {
        return;
    }
    const Pos from = shown_.front().start;
    const Pos to = shown_.back().End();
    if (from < start) {
        Style(from, std::min(to, start) - from, 0);
    }
    if (to > start + length) {
        const Pos after = std::max(from, start + length);
        Style(after, to - after, 0);
    }
    shown_.clear();
}

void ScintillaColours::TextInserted(Pos position, Pos length) {
    auto at = std::partition_point(shown_.begin(), shown_.end(),
                                   [&](const Run& s) { return s.End() <= position; });
    if (at != shown_.end() && at->start < position) {
        // Inserted inside a stretch, which the black new bytes cut in two.
        const Run right{position, at->End() - position, at->style};
        at->length = position - at->start;
        at = shown_.insert(at + 1, right);
    }
    for (; at != shown_.end(); ++at) {
        at->start += length;
    }
}

void ScintillaColours::TextDeleted(Pos position, Pos length) {
    const Pos end = position + length;
    auto at = std::partition_point(shown_.begin(), shown_.end(),
                                   [&](const Run& s) { return s.End() <= position; });
    auto out = at;
    for (; at != shown_.end(); ++at) {
        Run stretch = *at;
        if (stretch.start >= end) {
            stretch.start -= length;
        } else {
            // What is left of it on either side of the deleted bytes, which
            // close up.
            const Pos before = std::max<Pos>(0, position - stretch.start);
            const Pos after = std::max<Pos>(0, stretch.End() - end);
            if (before + after == 0) {
                continue;
            }
            stretch = {before > 0 ? stretch.start : position, before + after, stretch.style};
        }
        *out++ = stretch;
    }
    shown_.erase(out, shown_.end());
}

}  // namespace quillfen
