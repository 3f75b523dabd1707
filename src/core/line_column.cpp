/*
 * Counts columns in UTF-8 text and remembers some of them, so that a long line is not counted from
 * its start each time. ColumnAfter does the counting; ColumnOf resumes it from the nearest place
 * known, and Changed drops the places an edit made stale.
 */
#include "core/line_column.h"

#include <algorithm>

#include "core/utf8_scan.h"

namespace quillfen {

long long ColumnAfter(std::string_view stretch, long long column, int tabWidth) {
    // A width of 0 or less counts as 1, which also avoids a division by zero.
    const long long tab = tabWidth > 0 ? tabWidth : 1;
    for (std::size_t at = 0; at < stretch.size();) {
        const auto byte = static_cast<unsigned char>(stretch[at]);
        if (byte == '\t') {
            // With a width of 4, column 5 goes to 8, and column 8 goes on to 12.
            column = (column / tab + 1) * tab;
            ++at;
        } else if (byte < 0x80) {
            ++column;
            ++at;
        } else {
            ++column;
            at += std::max<std::size_t>(1, Utf8SequenceLength(stretch, at));
        }
    }
    return column;
}

namespace {

template <typename Places>
auto After(Places& places, Pos at) {
    return std::upper_bound(places.begin(), places.end(), at,
                            [](Pos place, const auto& known) { return place < known.at; });
}

}  // namespace

long long LineColumns::ColumnOf(Pos lineStart, Pos position, int tabWidth, const Reader& read) {
    if (lineStart != lineStart_ || tabWidth != tabWidth_ || steps_.empty()) {
        Forget();
        lineStart_ = lineStart;
        tabWidth_ = tabWidth;
        steps_.push_back({lineStart, 0});
    }
    // The nearest known place at or before `position`; the line's start is
    // always one.
    const auto next = After(steps_, position);
    // There is a place before `next` only if `position` is not before `lineStart`, which the
    // caller must ensure.
    Known walked = *std::prev(next);
    if (last_.at >= walked.at && last_.at <= position) {
        walked = last_;
    }
    std::vector<Known> passed;
    while (walked.at < position) {
        // Steps end at multiples of kColumnStep in the document, not in the line: from 5000 to
        // 9000 they end at 8192, which is kept, and at 9000.
        const Pos step = std::min(position, (walked.at / kColumnStep + 1) * kColumnStep);
        walked = {step, ColumnAfter(read(walked.at, step), walked.column, tabWidth)};
        if (step % kColumnStep == 0) {
            passed.push_back(walked);
        }
    }
    // The new places lie after the one before `next` and not beyond `position`, so the order holds
    // without sorting.
    steps_.insert(next, passed.begin(), passed.end());
    last_ = walked;
    return walked.column;
}

void LineColumns::Changed(Pos at) {
    if (at < lineStart_) {
        Forget();
        return;
    }
    // The places up to `at` have the same text before them.
    steps_.erase(After(steps_, at), steps_.end());
    if (last_.at > at) {
        last_ = {};
    }
}

void LineColumns::Forget() {
    lineStart_ = -1;
    steps_.clear();
    last_ = {};
}

}  // namespace quillfen
