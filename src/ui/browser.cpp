#include "ui/browser.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace quillfen {

bool OpenInBrowser(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}

}  // namespace quillfen
