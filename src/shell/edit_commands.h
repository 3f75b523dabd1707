#pragma once

#include "core/editor_buffer.h"

class QClipboard;

namespace quillfen {

// The Edit menu: the selection to and from the clipboard as plain text.
void Cut(EditorBuffer& editor, QClipboard& clipboard);
void Copy(const EditorBuffer& editor, QClipboard& clipboard);
// Replaces the selection with the clipboard's text, or removes it when the
// clipboard holds no text.
void Paste(EditorBuffer& editor, const QClipboard& clipboard);
void Delete(EditorBuffer& editor);

}  // namespace quillfen
