#include "core/file_io.h"

#include <QFile>
#include <QSaveFile>

namespace quillfen {
namespace {

QString ToQString(const std::string& path) {
    return QString::fromLocal8Bit(path);
}

std::string Reason(const QFileDevice& file) {
    return file.errorString().toStdString();
}

}  // namespace

IoResult ReadFileBytes(const std::string& path, std::string& bytes) {
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return IoResult::Failure(Reason(file));
    }
    // Straight into the string, in one read when the size is known; one byte
    // more is asked for so that a file that grew is read to its end too, and
    // a file of no known size is read in growing steps.
    std::string content;
    const qint64 expected = file.size();
    content.resize(expected > 0 ? static_cast<std::size_t>(expected) + 1 : std::size_t{1} << 16);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            content.resize(2 * content.size());
        }
        const qint64 got =
            file.read(content.data() + filled, static_cast<qint64>(content.size() - filled));
        if (got < 0) {
            return IoResult::Failure(Reason(file));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    bytes = std::move(content);
    return IoResult::Success();
}

IoResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
    QSaveFile file(ToQString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return IoResult::Failure(Reason(file));
    }
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            IoResult failure = IoResult::Failure(Reason(file));
            file.cancelWriting();
            return failure;
        }
        data += written;
        left -= written;
    }
    if (!file.commit()) {
        return IoResult::Failure(Reason(file));
    }
    return IoResult::Success();
}

}  // namespace quillfen
