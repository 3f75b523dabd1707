#include "ui/scintilla_keys.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

namespace quillfen {

void UnbindKeys(QsciScintilla& editor, std::span<const QKeyCombination> keys) {
    QsciCommandSet* commands = editor.standardCommands();
    for (const QKeyCombination combination : keys) {
        const int key = combination.toCombined();
        while (QsciCommand* command = commands->boundTo(key)) {
            if (command->key() == key) {
                command->setKey(0);
            } else {
                command->setAlternateKey(0);
            }
        }
    }
}

void UnbindSurprisingKeys(QsciScintilla& editor) {
    const QKeyCombination keys[] = {
        Qt::CTRL | Qt::SHIFT | Qt::Key_L,          // delete the line
        Qt::CTRL | Qt::SHIFT | Qt::Key_T,          // copy the line
        Qt::CTRL | Qt::Key_T,                      // transpose two lines
        Qt::CTRL | Qt::Key_D,                      // duplicate the selection
        Qt::CTRL | Qt::Key_U,                      // lower case
        Qt::CTRL | Qt::SHIFT | Qt::Key_U,          // upper case
        Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace,  // delete to the line's start
        Qt::CTRL | Qt::SHIFT | Qt::Key_Delete,     // delete to the line's end
    };
    UnbindKeys(editor, keys);
}

}  // namespace quillfen
