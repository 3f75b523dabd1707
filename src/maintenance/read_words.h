#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor_buffer.h"

namespace quillfen {

// A stretch [start, end) of the page.
struct PageRange {
    Pos start = 0;
    Pos end = 0;
    friend bool operator==(const PageRange&, const PageRange&) = default;
};

// A word a reader of the page reads: what it shows (UTF-8, character
// references decoded), the language it is in, and the stretches of the page
// it is written in (more than one where an inline tag such as <B> splits
// it).
struct ReadWord {
    std::string text;
    // The LANG or xml:lang of the nearest element that has one, as written;
    // empty when none has.
    std::string language;
    std::vector<PageRange> pieces;
    Pos Start() const { return pieces.front().start; }
    Pos End() const { return pieces.back().end; }
};

// How far before `from` the page is looked at to learn where it stands:
// inside a tag, a comment, a script, an element with a language. An element
// begun further back than this counts as closed, but for the page's BODY and
// HTML elements, whose language is looked for at the top of the page.
inline constexpr Pos kReadReach = 64 * 1024;

// Calls `visit` for each word a reader reads that ends after `from` and
// starts before `to`, in order, until it returns false. Read are the text a
// browser shows and the values of ALT and TITLE; not read are tag and
// attribute names, other attribute values, comments, declarations, the
// content of SCRIPT and STYLE, addresses and e-mail addresses. Words hold
// letters and apostrophes between them; a word with a digit, or with a byte
// that is not UTF-8, is not one.
// Tags other than inline ones (B, I, EM, A, SPAN, ...) end a word.
//
// From the start of the page the walk is exact; from elsewhere it starts
// from what the kReadReach bytes before `from` tell, so its cost is that of
// the stretch.
void ForEachReadWord(std::string_view page, Pos from, Pos to,
                     const std::function<bool(const ReadWord&)>& visit);

}  // namespace quillfen
