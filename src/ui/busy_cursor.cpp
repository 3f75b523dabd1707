#include "ui/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

namespace quillfen {

void BusyUntilIdle() {
    if (QGuiApplication::overrideCursor() != nullptr) {
        return;
    }
    // The window system shows it at once; a command done within a moment
    // has taken it back before the screen is next drawn.
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    QTimer::singleShot(0, [] { QGuiApplication::restoreOverrideCursor(); });
}

}  // namespace quillfen
