#pragma once

#include <Qsci/qsciscintilla.h>

#include "core/text_buffer.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::bench {

// The buffers a whole-document operation is timed on. Each host has a
// `buffer`, a Settle step that lets the editor finish its own follow-up work
// (timed, after the operation) and a Forget step (untimed, between
// iterations) that drops what an iteration left behind and no user would
// pile up in one session.

// The document in memory: the physical limit of the logic itself.
struct TextBufferHost {
    TextBuffer buffer;
    void Settle() {}
    void Forget() {}
};

// The real editor, shown (offscreen) at a window's size, with undo on: the
// notifications, undo records and repaints an operation causes count.
class ScintillaHost {
  public:
    ScintillaHost();
    ScintillaHost(const ScintillaHost&) = delete;
    ScintillaHost& operator=(const ScintillaHost&) = delete;

    // Delivers the pending events and draws the editor, as the user will see
    // the result.
    void Settle();
    // Empties the undo history, which would otherwise hold a copy of the
    // page for every iteration.
    void Forget();

    QsciScintilla editor;
    ScintillaBuffer buffer;
};

}  // namespace quillfen::bench
