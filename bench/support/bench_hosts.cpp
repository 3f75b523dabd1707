#include "support/bench_hosts.h"

#include <QCoreApplication>

namespace quillfen::bench {

ScintillaHost::ScintillaHost() : buffer(editor) {
    editor.resize(800, 600);
    editor.show();
    Settle();
}

void ScintillaHost::Settle() {
    QCoreApplication::processEvents();
    // Colours reach Scintilla when the editor paints; paint now, whatever
    // the operation asked to be redrawn.
    editor.viewport()->repaint();
}

void ScintillaHost::Forget() {
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

}  // namespace quillfen::bench
