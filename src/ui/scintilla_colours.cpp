/*
 * Collects coloured runs in order and writes them late to one Scintilla indicator. Colour gathers
 * them, FlushRange passes the waiting ones a range needs to Apply, and ColourAt flushes before it
 * asks Scintilla. Bright blue is stored as the value of tag_, so Apply and ColourAt translate it
 * in opposite directions.
 */
#include "ui/scintilla_colours.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// The first of the indicators Scintilla leaves to its container.
constexpr unsigned long kIndicator = Sci::INDIC_CONTAINER;

// Red takes the lowest byte: red 255, green 128, blue 0 gives 0x0080FF plus the value bit. That
// bit keeps the result from being 0, which ColourAt reads as black.
long IndicatorValue(Rgb colour) {
    return colour.red | (colour.green << 8) | (colour.blue << 16) | Sci::SC_INDICVALUEBIT;
}

}  // namespace

ScintillaColours::ScintillaColours(QsciScintillaBase& editor) : editor_(editor) {
    editor_.SendScintilla(Sci::SCI_INDICSETSTYLE, kIndicator,
                          static_cast<long>(Sci::INDIC_TEXTFORE));
    // Each stretch draws in the colour its value holds.
    editor_.SendScintilla(Sci::SCI_INDICSETFLAGS, kIndicator,
                          static_cast<long>(Sci::SC_INDICFLAG_VALUEBEFORE));
}

void ScintillaColours::Colour(Pos start, Pos length, Rgb colour) {
    const Run run{start, length, colour};
    // A run that starts at or after the last one's end is simply appended, which keeps the order
    // the binary searches rely on. With [0, 5) and [8, 12) collected, [3, 9) flushes both first,
    // while [0, 12) drops them unwritten.
    if (!pending_.empty() && start < pending_.back().End()) {
        // Collected runs never overlap, so only the runs this one overlaps
        // must land before it. The same run collected again, as a second
        // scan colours it, is there already: no later run has touched it.
        const auto overlapped = std::partition_point(
            pending_.begin(), pending_.end(), [start](const Run& r) { return r.End() <= start; });
        if (overlapped->start == start && overlapped->length == length &&
            overlapped->colour == colour) {
            return;
        }
        if (start <= pending_.front().start && run.End() >= pending_.back().End()) {
            // Every run collected would be painted over.
            pending_.clear();
            waiting_ = 0;
        } else {
            Flush();
        }
    }
    pending_.push_back(run);
    ++waiting_;
}

Rgb ScintillaColours::ColourAt(Pos position) const {
    FlushRange(0, position + 1);
    const long value =
        editor_.SendScintilla(Sci::SCI_INDICATORVALUEAT, kIndicator, static_cast<long>(position));
    if (value == 0) {
        return kBlack;
    }
    const Rgb shown{static_cast<std::uint8_t>(value & 0xff),
                    static_cast<std::uint8_t>((value >> 8) & 0xff),
                    static_cast<std::uint8_t>((value >> 16) & 0xff)};
    return shown == tag_ ? kBrightBlue : shown;
}

void ScintillaColours::FlushRange(Pos from, Pos to) const {
    auto run = std::partition_point(pending_.begin(), pending_.end(),
                                    [from](const Run& r) { return r.End() <= from; });
    // Applied runs stay in the list, marked, until none waits. With [0, 4), [4, 9) and [12, 15)
    // waiting, FlushRange(4, 12) writes only the middle one and waiting_ falls from 3 to 2.
    for (; waiting_ > 0 && run != pending_.end() && run->start < to; ++run) {
        if (!run->applied) {
            Apply(*run);
            run->applied = true;
            --waiting_;
        }
    }
    if (waiting_ == 0) {
        pending_.clear();
    }
}

void ScintillaColours::Apply(const Run& run) const {
    // Setting the value, filling and clearing all act on the current indicator, so it is selected
    // first.
    editor_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    if (run.colour == kBlack) {
        editor_.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(run.start),
                              static_cast<long>(run.length));
        return;
    }
    editor_.SendScintilla(
        Sci::SCI_SETINDICATORVALUE,
        static_cast<unsigned long>(IndicatorValue(run.colour == kBrightBlue ? tag_ : run.colour)));
    editor_.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(run.start),
                          static_cast<long>(run.length));
}

void ScintillaColours::ShowTagsIn(Rgb shown) {
    if (shown == tag_) {
        return;
    }
    // The stretches drawn already take the new colour too.
    Flush();
    const long length = editor_.SendScintilla(Sci::SCI_GETLENGTH);
    editor_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, kIndicator);
    // The walk stops at the ends of gaps as well as of filled stretches: 20 bytes with one tag at
    // [5, 9) give stops at 5, 9 and 20. An end not beyond `at` makes the rest one stretch, so the
    // loop always advances.
    for (long at = 0; at < length;) {
        const long end = editor_.SendScintilla(Sci::SCI_INDICATOREND, kIndicator, at);
        const long stop = end <= at ? length : end;
        if (editor_.SendScintilla(Sci::SCI_INDICATORVALUEAT, kIndicator, at) ==
            IndicatorValue(tag_)) {
            editor_.SendScintilla(Sci::SCI_SETINDICATORVALUE,
                                  static_cast<unsigned long>(IndicatorValue(shown)));
            editor_.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(at),
                                  stop - at);
        }
        at = stop;
    }
    // Set last, since Flush writes the old value and the loop looks for it.
    tag_ = shown;
}

void ScintillaColours::Clear(Pos length) {
    pending_.clear();
    waiting_ = 0;
    // An empty text has no range to clear.
    if (length > 0) {
        Apply({0, length, kBlack});
    }
}

}  // namespace quillfen
