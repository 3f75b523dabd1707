/*
 * Converts between byte strings and QString, and recovers the real bytes of file names that a
 * QString could not hold. A path without U+FFFD is simply encoded. Otherwise PathFromQt walks it
 * from the left, and MatchInFolder looks up each doubtful part in the folder named by the parts
 * already resolved.
 */
#include "core/qt_text.h"

#include <dirent.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <memory>

namespace quillfen {
namespace {

constexpr QChar kReplacement(0xFFFD);

// The one name in `folder` that is shown as `shown`; nothing when there are
// several, the name as typed when there is none.
std::optional<std::string> MatchInFolder(const std::string& folder, const QString& shown,
                                         std::string typed) {
    // The pointer closes the folder on every return below and skips closedir when opendir gave
    // null.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) {
        return typed;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (ShownText(name) != shown) {
            continue;
        }
        if (found) {
            return std::nullopt;
        }
        found = std::string(name);
    }
    return found ? found : std::optional<std::string>(std::move(typed));
}

}  // namespace

QString ShownText(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string TypedText(const QString& text) {
    return text.toUtf8().toStdString();
}

QString PathForQt(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::optional<std::string> PathFromQt(const QString& path) {
    if (!path.contains(kReplacement)) {
        return QFile::encodeName(path).toStdString();
    }
    std::string resolved;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            resolved += '/';
        }
        std::string part = QFile::encodeName(parts[i]).toStdString();
        if (parts[i].contains(kReplacement)) {
            // Earlier parts already hold their real bytes, so the right folder is opened: for
            // "/a/b" it is "/a/" when b is looked up. A doubtful first part of a relative path is
            // sought in ".".
            const std::string folder = resolved.empty() ? "." : resolved;
            std::optional<std::string> match = MatchInFolder(folder, parts[i], std::move(part));
            if (!match) {
                return std::nullopt;
            }
            part = std::move(*match);
        }
        resolved += part;
    }
    return resolved;
}

QUrl FileUrl(const std::string& path) {
    // Only the slash is exempted, so a '#' or '?' in a name cannot start a fragment or query, and
    // '%' becomes "%25".
    const QByteArray encoded = QByteArray::fromStdString(path).toPercentEncoding("/");
    return QUrl::fromEncoded("file://" + encoded, QUrl::StrictMode);
}

}  // namespace quillfen
