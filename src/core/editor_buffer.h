#pragma once

#include "core/editor_page.h"
#include "core/editor_view.h"

namespace quillfen {

// The document as the program sees it: the page and the view of it in one
// editor. TextBuffer holds it in memory; ScintillaBuffer binds it to the
// editor widget. The document layer keeps the page's life over it; the
// commands that work at the caret (inserting markup, colouring tags) use
// both halves.
class EditorBuffer : public EditorPage, public EditorView {
  public:
    // Shows the page's bytes decoded as `encoding` instead: the bytes a save
    // writes stay the same. The caret goes to the start of its line and the
    // undo history starts anew. False, and nothing changes, when that
    // encoding cannot carry these bytes exactly.
    [[nodiscard]] bool Reinterpret(Encoding encoding);
};

// The two ends of a selection (or a caret, when they meet), from <= to.
struct SelectionSpan {
    Pos from = 0;
    Pos to = 0;
};

// Where a selection stands once `removed` bytes at `at` have been replaced by
// `inserted` bytes. Ends before the replaced bytes stay, ends after them move
// by the change in length, and an end inside them keeps its offset, cut at
// the end of the new bytes. Where bytes are only inserted, a selection or a
// caret that begins at that point moves past them and one that ends there
// stays before them.
SelectionSpan SpanAfterSplice(SelectionSpan span, Pos at, Pos removed, Pos inserted);

}  // namespace quillfen
