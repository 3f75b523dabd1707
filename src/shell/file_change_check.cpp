#include "shell/file_change_check.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "session/document_session.h"

namespace quillfen {

FileChangeCheck::FileChangeCheck(QWidget& window, DocumentSession& session)
    : window_(window), session_(session) {
    window.installEventFilter(this);
}

bool FileChangeCheck::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowActivate) {
        // After the activation is through: a message box shown from inside it
        // would fight over the focus.
        QTimer::singleShot(0, this, &FileChangeCheck::CheckPage);
    }
    return QObject::eventFilter(watched, event);
}

void FileChangeCheck::CheckPage() {
    // A modal window of the program is in front (the box of this check, a
    // file dialog): the check comes when the main window is active again.
    if (checking_ || !window_.isActiveWindow()) {
        return;
    }
    checking_ = true;
    session_.CheckPageOnDisk();
    checking_ = false;
}

}  // namespace quillfen
