/*
 * Turns the path into a file URL for the desktop to open.
 */
#include "ui/browser.h"

#include <QDesktopServices>

#include "core/qt_text.h"

namespace quillfen {

bool OpenInBrowser(const std::string& path) {
    return QDesktopServices::openUrl(FileUrl(path));
}

}  // namespace quillfen
