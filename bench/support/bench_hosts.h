#pragma once

#include "core/text_buffer.h"
#include "shell/main_window.h"

namespace quillfen::bench {

// The buffers a whole-document operation is timed on. Each host has a
// Buffer, a Settle step that finishes the editor's own follow-up work
// (timed, after the operation) and a Forget step (untimed, between
// iterations) that drops what an iteration left behind and no user would
// pile up in one session.

// The document in memory: the physical limit of the logic itself.
class TextBufferHost {
  public:
    EditorBuffer& Buffer() { return buffer_; }
    void Settle() {}
    void Forget() {}

  private:
    TextBuffer buffer_;
};

// The real editor: the program's main window, shown (offscreen) at its first
// place and size, with undo on and lines wrapping as in the program, so the
// notifications, undo records, wrapping and drawing an operation causes
// count.
class ScintillaHost {
  public:
    ScintillaHost();
    ScintillaHost(const ScintillaHost&) = delete;
    ScintillaHost& operator=(const ScintillaHost&) = delete;

    EditorBuffer& Buffer() { return window_.Editor(); }
    QsciScintilla& Widget() { return window_.EditorWidget(); }
    ScintillaBuffer& Adapter() { return window_.Buffer(); }
    // Draws the editor, as the user will see the result.
    void Settle();
    // Delivers posted events and empties the undo history, which would
    // otherwise hold a copy of the page for every iteration. Lines the editor
    // would wrap while it idles stay unwrapped, as right after a command.
    void Forget();

  private:
    TwipsScale scale_;
    Quillfen window_;
};

}  // namespace quillfen::bench
