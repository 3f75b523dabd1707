#include "shell/edit_commands.h"

#include <QClipboard>

namespace quillfen {

void Copy(const EditorBuffer& editor, QClipboard& clipboard) {
    clipboard.setText(QString::fromUtf8(editor.SelText()));
}

void Cut(EditorBuffer& editor, QClipboard& clipboard) {
    Copy(editor, clipboard);
    editor.SetSelText({});
}

void Paste(EditorBuffer& editor, const QClipboard& clipboard) {
    editor.SetSelText(clipboard.text().toUtf8().toStdString());
}

void Delete(EditorBuffer& editor) {
    editor.SetSelText({});
}

}  // namespace quillfen
