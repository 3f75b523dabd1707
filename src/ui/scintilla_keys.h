#pragma once

#include <QKeyCombination>
#include <span>

class QsciScintilla;

namespace quillfen {

// Takes each of `keys` from every command of the editor's command set it is
// bound to, as the main key or as the alternate one.
void UnbindKeys(QsciScintilla& editor, std::span<const QKeyCombination> keys);

// Takes from the editor the keys of Scintilla's own commands that change the text or the clipboard
// where a user of other editors does not expect it: deleting, copying, transposing and
// duplicating lines, changing the letter case of the selection, deleting to either end of the line.
// Every other key of the widget's command set keeps its command.
void UnbindSurprisingKeys(QsciScintilla& editor);

}  // namespace quillfen
