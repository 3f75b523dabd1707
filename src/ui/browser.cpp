/*
 * Opens a local file in a web browser by starting a separate program and leaving it to run. The
 * default browser's desktop entry, found through xdg-settings, gives the command line; when the
 * lookup, the reading or the start fails, xdg-open gets the file's URL instead. The caller is
 * blocked while xdg-settings runs, for about five seconds at most.
 */
#include "ui/browser.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <vector>

#include "core/desktop_entry.h"
#include "core/qt_text.h"

namespace quillfen {
namespace {

// The desktop entry of the default web browser, the handler of https links,
// as xdg-settings names it; empty when there is none.
QString DefaultBrowserEntry() {
    QProcess settings;
    settings.start(QStringLiteral("xdg-settings"),
                   {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    if (!settings.waitForFinished(5000) || settings.exitStatus() != QProcess::NormalExit ||
        settings.exitCode() != 0) {
        // A program still running after the time limit is ended and waited for, so that none is
        // left when its QProcess is destroyed.
        settings.kill();
        settings.waitForFinished();
        return {};
    }
    const QString id = QString::fromUtf8(settings.readAllStandardOutput()).trimmed();
    // Empty too when the named entry is in none of the applications folders.
    return id.isEmpty() ? QString()
                        : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
}

bool StartDetached(const std::vector<std::string>& command) {
    if (command.empty()) {
        return false;
    }
    QStringList arguments;
    for (std::size_t i = 1; i < command.size(); ++i) {
        arguments << QString::fromStdString(command[i]);
    }
    return QProcess::startDetached(QString::fromStdString(command.front()), arguments);
}

}  // namespace

bool OpenInBrowser(const std::string& path) {
    const std::string url = FileUrl(path).toString(QUrl::FullyEncoded).toStdString();
    if (const QString entryPath = DefaultBrowserEntry(); !entryPath.isEmpty()) {
        QFile entry(entryPath);
        if (entry.open(QIODevice::ReadOnly) &&
            StartDetached(DesktopEntryCommand(entry.readAll().toStdString(), url, path))) {
            return true;
        }
    }
    return StartDetached({"xdg-open", url});
}

}  // namespace quillfen
