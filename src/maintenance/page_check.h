#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor_buffer.h"

namespace quillfen {

// One error or warning HTML Tidy found: where (1-based line and column,
// counted in characters; 0 when it concerns the whole page) and what, as
// "Warning: ..." or "Error: ...".
struct PageProblem {
    int line = 0;
    int column = 0;
    std::string message;
};

struct PageCheck {
    // False when the checker itself could not run; `failure` says why.
    bool ran = true;
    std::string failure;
    std::vector<PageProblem> problems;
};

// Runs the page's text through HTML Tidy, in memory: nothing is written and
// the text is not changed. `encoding` names the text's character encoding
// ("UTF-8", "ISO-8859-1", "windows-1252", ...); one Tidy does not know is
// read byte by byte. Tidy runs on a thread with stack for the deepest page
// of this size, within `memory` bytes: a page whose check would need more
// (CheckPageNeeds) is refused, and a check that runs out of memory on the
// way stops; either says "Not enough memory to check this page: ..." in
// `failure`.
PageCheck CheckPage(std::string_view text, std::string_view encoding = "UTF-8",
                    Pos memory = std::numeric_limits<Pos>::max());

// The memory and stack a check of a page of `size` bytes may take at most.
Pos CheckPageNeeds(Pos size);

// Whether CheckPage reads text in that encoding itself; text in any other
// is best handed to it as UTF-8.
bool CheckerReads(std::string_view encoding);

// The byte offset of a line and column as CheckPage counts them in a text of
// that encoding; past the end of a line is its end, past the last line the
// end of the text.
Pos PositionOf(std::string_view text, int line, int column, std::string_view encoding = "UTF-8");

}  // namespace quillfen
