#pragma once

#include <QObject>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/editor_buffer.h"
#include "core/editor_page.h"

class QsciScintillaBase;

namespace quillfen {

// Scintilla measures the width of every character of a line before it can
// wrap or draw it, one run of a single style at a time, and remembers the
// measures of short runs. A page held in one style is measured line by line
// afresh, which for a page of megabytes keeps the editor busy for seconds
// after every change of the whole text. Marked here in two styles that look
// the same, alternating after every blank and every ">", the text reaches
// Scintilla in words and tags it has mostly seen before, and a whole page is
// laid out several times faster, line breaks and looks unchanged.
//
// Marks [start, start + length), a range inside the editor's text, going on
// from the style of the byte before it. The editor's styles 0 and 1 must look
// the same (they do after SCI_STYLECLEARALL), and nothing else may style the
// text.
void MarkLayoutUnits(QsciScintillaBase& editor, Pos start, Pos length);

// The editor's SCI_REPLACETARGETPIECES gives what each piece becomes the
// style of the first byte the piece replaces and leaves the styles around the
// pieces. Before such a change of the `length` bytes from `start` of `text`
// (the editor's text as it stands), where `pieces` (counted as SplicePieces
// counts them) become `bytes`: the ranges of the new text, in order and
// apart, whose marking then differs from what marking the whole stretch
// would give. They are the pieces that replace nothing, those whose new bytes
// end a unit before their last byte, and, from a piece whose bytes end an
// odd number of units more or fewer than those it replaces on to the next
// such piece, everything between.
std::vector<std::pair<Pos, Pos>> StaleAfterPieces(const TextPieces& text, Pos start, Pos length,
                                                  std::span<const SplicePiece> pieces,
                                                  std::string_view bytes);

// How many measured runs Scintilla is to remember: enough for the words and
// tags of a long page.
inline constexpr unsigned long kMeasuredRuns = 32768;

// The ranges of a text that insertions brought in since they were last
// marked, in order, apart from one another, and moved along with later
// insertions and deletions. Past kMostRanges, the two closest are joined.
class InsertedRanges {
  public:
    static constexpr std::size_t kMostRanges = 64;

    void Inserted(Pos at, Pos length);
    void Deleted(Pos at, Pos length);
    // [start, end) has been marked.
    void Marked(Pos start, Pos end);
    // [start, end) pairs.
    const std::vector<std::pair<Pos, Pos>>& Ranges() const { return ranges_; }
    void Clear() { ranges_.clear(); }

  private:
    std::vector<std::pair<Pos, Pos>> ranges_;
};

// Keeps the editor's text marked in layout units however text comes in
// (typing, pasting, undoing, the program's own operations), and the whole of
// it counted as styled. Scintilla gives new text style 0 and takes the text
// from the change on as not styled; asked for styles (SCN_STYLENEEDED), the
// keeper marks the new text and tells Scintilla the rest is styled. Left
// unanswered, Scintilla asks again at every paint and starts a new style
// clock each time, and the editor then lays out the line on the screen
// afresh for every caret move: for a page that is one line of megabytes,
// the whole page. The editor must send the notices before each insertion
// and deletion (SC_MOD_BEFOREINSERT, SC_MOD_BEFOREDELETE).
class LayoutUnitsKeeper : public QObject {
  public:
    explicit LayoutUnitsKeeper(QsciScintillaBase& editor);

    // Marks [start, start + length) at once (MarkLayoutUnits).
    void Mark(Pos start, Pos length);
    // Marks, before a change that keeps the styles of what it leaves, the
    // text that came in since the editor last asked for styles.
    void Settle();
    // After such a change, of which the stretch of `length` bytes from
    // `start` is now the new text: marks the ranges StaleAfterPieces gave
    // before it, or the whole stretch where they are many. Either gives what
    // marking the whole stretch gives where the bytes between the pieces
    // were marked as one text.
    void MarkPieces(Pos start, Pos length, const std::vector<std::pair<Pos, Pos>>& stale);

  private:
    void StyleNeeded();

    QsciScintillaBase& editor_;
    InsertedRanges inserted_;
};

}  // namespace quillfen
