#include "core/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillfen {
namespace {

QString ToQString(const std::string& path) {
    return QString::fromLocal8Bit(path);
}

std::string Reason(const QFileDevice& file) {
    return file.errorString().toStdString();
}

// Whether the path, followed through symbolic links, names a regular file or
// nothing yet.
bool IsRegularOrMissing(const std::string& path) {
    const QFileInfo info(ToQString(path));
    return !info.exists() || info.isFile();
}

}  // namespace

IoResult ReadFileBytes(const std::string& path, std::string& bytes) {
    // A named pipe would keep the program waiting for a writer, and a device
    // such as /dev/zero would be read without end.
    if (!IsRegularOrMissing(path)) {
        return IoResult::Failure("Not a regular file");
    }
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
    // The new file would take the place of a named pipe or a device (through
    // a symbolic link, too), which is never what saving a page means.
    if (!IsRegularOrMissing(path)) {
        return IoResult::Failure("Not a regular file");
    }
    QSaveFile file(ToQString(path));
    // Unbuffered, so that every failed write shows here: QSaveFile::commit()
    // does not look at an error from flushing a write buffer and would put a
    // cut-off file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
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
