#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/editor_buffer.h"

namespace quillfen {

// The column `stretch` leads to from `column`, counted as the status line
// counts it: each UTF-8 character one, each byte of no well-formed sequence
// one, a tab to the next multiple of `tabWidth`. `stretch` holds no line
// break and starts at a character.
long long ColumnAfter(std::string_view stretch, long long column, int tabWidth);

// The caret's column without a walk of its whole line for every key: the
// columns of places already passed on one line are kept, one every
// kColumnStep bytes and the last one asked for, so a column is counted from
// the nearest of them before it: at most kColumnStep bytes once the line is
// known. A change of the text drops the places at
// and after it (the places before keep their columns), and every place of
// the line when it comes before the line's start.
class LineColumns {
  public:
    static constexpr Pos kColumnStep = 4096;

    // `read(from, to)` gives the text of the line between two of its places.
    using Reader = std::function<std::string_view(Pos from, Pos to)>;

    // The column (from 0) of `position` in the line that starts at
    // `lineStart`.
    long long ColumnOf(Pos lineStart, Pos position, int tabWidth, const Reader& read);

    // The text changed from `at` on.
    void Changed(Pos at);

  private:
    struct Known {
        Pos at = -1;
        long long column = 0;
    };

    void Forget();

    Pos lineStart_ = -1;
    int tabWidth_ = 0;
    // The line's start and the places of the line at multiples of
    // kColumnStep that a count passed, in ascending order.
    std::vector<Known> steps_;
    // The place asked for last, when it is still known.
    Known last_;
};

}  // namespace quillfen
