/*
 * Filters drag and drop events of the window and the editor's viewport before either handles them.
 * A drag that carries URLs is decided here, by whether DroppedPage finds a page among them;
 * anything else passes through. The path of a dropped page goes to the callback from the event
 * loop, after the drop has returned.
 */
#include "shell/page_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "core/qt_text.h"

namespace quillfen {

PageDrop::PageDrop(QWidget& window, QWidget& editorViewport, Open open)
    : QObject(&window), open_(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    editorViewport.installEventFilter(this);
}

std::string PageDrop::DroppedPage(const QMimeData& data) {
    if (!data.hasUrls()) {
        return {};
    }
    // The first page that fits wins and the rest are ignored. A URL that is not a local file gives
    // an empty path, so a web address ending in .html does not count.
    for (const QUrl& url : data.urls()) {
        const QString file = url.toLocalFile();
        if (file.endsWith(".htm", Qt::CaseInsensitive) ||
            file.endsWith(".html", Qt::CaseInsensitive)) {
            if (std::optional<std::string> page = PathFromQt(file)) {
                return *page;
            }
        }
    }
    return {};
}

bool PageDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (const QMimeData* data = drag->mimeData(); data != nullptr && data->hasUrls()) {
                if (DroppedPage(*data).empty()) {
                    drag->ignore();
                } else {
                    drag->acceptProposedAction();
                }
                // Stops the event here, refused or not, so that the editor cannot take the URLs as
                // text.
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (const QMimeData* data = drop->mimeData(); data != nullptr && data->hasUrls()) {
                const std::string page = DroppedPage(*data);
                if (!page.empty()) {
                    drop->acceptProposedAction();
                    // The dragging program waits for the drop to end; the
                    // save prompt and the opening come after.
                    QTimer::singleShot(0, this, [this, page] { open_(page); });
                } else {
                    drop->ignore();
                }
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quillfen
