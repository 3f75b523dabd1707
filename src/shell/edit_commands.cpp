#include "shell/edit_commands.h"

#include <QClipboard>

#include "core/line_ends.h"

namespace quillfen {

void Copy(const EditorBuffer& editor, QClipboard& clipboard) {
    clipboard.setText(QString::fromUtf8(editor.SelText()));
}

void Cut(EditorBuffer& editor, QClipboard& clipboard) {
    Copy(editor, clipboard);
    editor.SetSelText({});
}

void Paste(EditorBuffer& editor, const QClipboard& clipboard) {
    // Pasted text takes the page's line end, whatever the copy had.
    editor.SetSelText(
        ConvertLineEnds(clipboard.text().toUtf8().toStdString(), editor.Format().lineEnd));
}

void Delete(EditorBuffer& editor) {
    editor.SetSelText({});
}

}  // namespace quillfen
