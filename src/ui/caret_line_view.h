#pragma once

class QsciScintillaBase;

namespace quillfen {

// Scrolls the editor so that the caret's line is on the screen, whether the
// lines before it have been laid out yet or not: a line on the screen stays
// where it is; another comes to the top. It paints the editor once. (Scintilla counts a line it has
// not laid out as one screen line, so a caret put far down a page of long
// wrapped lines is otherwise scrolled to by a guess and ends up off the
// screen once those lines are wrapped.)
void ShowCaretLine(QsciScintillaBase& editor);

}  // namespace quillfen
