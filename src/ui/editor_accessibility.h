#pragma once

class QsciScintillaBase;

namespace quillfen {

// QScintilla's accessibility interface tells an assistive technology client
// about every caret move and text change as a character offset, counted
// from the start of the text each time: on a long page every key waits for
// it. Qt builds the interfaces whether or not a client listens, so while none
// is active the editor gets a plain widget interface instead, and QScintilla
// finds nothing to update.
//
// SetFullAccessibility switches an editor between the two; the interface Qt
// holds for it is dropped, so the next client to ask gets the new kind. The
// first call installs the interface factory (Qt asks the last installed
// factory first, so this must follow the first QScintilla editor's
// construction, which installs QScintilla's own).
void SetFullAccessibility(QsciScintillaBase& editor, bool full);

}  // namespace quillfen
