/*
 * Constructs, shows and first draws the editor window, so iterations start on a settled one.
 */
#include "support/bench_hosts.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>

namespace quillfen::bench {

ScintillaHost::ScintillaHost() : window_(scale_) {
    PlaceOuter(window_, ToPixels(Quillfen::kInitialPlace, scale_));
    window_.show();
    QCoreApplication::processEvents();
    Settle();
}

void ScintillaHost::Settle() {
    // repaint() draws before returning; update() would only queue a paint event.
    window_.EditorWidget().viewport()->repaint();
}

void ScintillaHost::Forget() {
    QCoreApplication::sendPostedEvents();
    window_.EditorWidget().SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

}  // namespace quillfen::bench
