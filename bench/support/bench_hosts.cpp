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
}

void ScintillaHost::Forget() {
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

}  // namespace quillfen::bench
