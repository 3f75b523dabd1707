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
// Runs closer together than this are styled in one call, the bytes between
// them included; past it a call per run is cheaper.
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
    const int style = StyleFor(colour);
    if (pending_.empty() && allBlack_ && style == 0) {
        return;
    }
    if (!pending_.empty() && start < pending_.back().End()) {
        Flush();
    }
    pending_.push_back({start, length, style});
}

Rgb ScintillaColours::ColourAt(Pos position) const {
    Flush();
    const auto style = static_cast<std::size_t>(
        editor_.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
    return style < palette_.size() ? palette_[style] : kBlack;
}

void ScintillaColours::TextReplaced() {
    pending_.clear();
    allBlack_ = true;
}

void ScintillaColours::Flush() const {
    if (pending_.empty()) {
        return;
    }
    const std::vector<Run> runs = std::move(pending_);
    pending_.clear();
    const Pos length = editor_.SendScintilla(Sci::SCI_GETLENGTH);
    if (allBlack_) {
        // The bytes between the runs are known to be black, so neighbouring
        // runs go to Scintilla as one stretch of styles.
        std::size_t first = 0;
        while (first < runs.size()) {
            std::size_t last = first;
            while (last + 1 < runs.size() && runs[last + 1].start - runs[last].End() <= kJoinGap) {
                ++last;
            }
            ApplyTogether(runs, first, last);
            first = last + 1;
        }
    } else {
        for (const Run& run : runs) {
            ApplyOne(run);
        }
    }
    for (const Run& run : runs) {
        if (run.style != 0) {
            allBlack_ = false;
        } else if (run.start == 0 && run.length == length) {
            allBlack_ = true;
        }
    }
}

void ScintillaColours::ApplyTogether(const std::vector<Run>& runs, std::size_t first,
                                     std::size_t last) const {
    if (first == last) {
        ApplyOne(runs[first]);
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

void ScintillaColours::ApplyOne(const Run& run) const {
    editor_.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(run.start), 0L);
    editor_.SendScintilla(Sci::SCI_SETSTYLING, static_cast<unsigned long>(run.length),
                          static_cast<long>(run.style));
}

}  // namespace quillfen
