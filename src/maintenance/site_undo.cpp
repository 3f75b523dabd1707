/*
 * Keeps the old bytes of replaced pages in a folder so that the last run can be put back. The
 * folder holds numbered copies and a list, whose line n, from 0, names the page that copy n
 * belongs to and the fingerprint of what was written over it. Begin empties the folder and has to
 * come before a run's first Keep, or the new lines would join those of the run before. Undo reads
 * the list back, restores the pages that still hold what the replace wrote, and ends by emptying
 * the folder again.
 */
#include "maintenance/site_undo.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#include <QByteArray>
#include <QCryptographicHash>
#include <cerrno>

#include "core/atomic_writer.h"
#include "core/unique_fd.h"

namespace quillfen {
namespace {

std::string Fingerprint(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// One line of the list: the fingerprint of what was written, a blank, the
// page's path with every byte that could end or split the line escaped.
std::string ListLine(const std::string& path, std::string_view written) {
    // The hex fingerprint holds no blank and the escaped path no blank or LF ("/a b" is written
    // "/a%20b"), so the first blank splits the line.
    return Fingerprint(written) + ' ' +
           QByteArray::fromStdString(path).toPercentEncoding("/", " ").toStdString() + '\n';
}

}  // namespace

IoResult SiteUndoStore::Begin() {
    if (const IoResult made = MakePrivateFolder(folder_); !made) {
        return made;
    }
    // The list goes first: copies without it name nothing.
    if (unlink(ListPath().c_str()) != 0 && errno != ENOENT) {
        return IoResult::FromErrno(errno);
    }
    // Copies are numbered from 0 without gaps, so the first that cannot be removed ends the loop.
    for (std::size_t index = 0;; ++index) {
        if (unlink(CopyPath(index).c_str()) != 0) {
            break;
        }
    }
    kept_ = 0;
    return IoResult::Success();
}

IoResult SiteUndoStore::Keep(const std::string& path, std::string_view original,
                             std::string_view written) {
    const WriteOptions copy{.replaceName = true, .newFileMode = 0600};
    // The copy is saved before its line is added, so that no line names a copy that was never
    // written.
    if (const IoResult saved = WriteFileAtomic(CopyPath(kept_), original, copy); !saved) {
        return saved;
    }
    // Each page's line is on the disk before the page is written.
    const UniqueFd list(open(ListPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    if (!list) {
        return IoResult::FromErrno(errno);
    }
    const std::string line = ListLine(path, written);
    if (write(list.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
        fsync(list.get()) != 0) {
        return IoResult::FromErrno(errno);
    }
    ++kept_;
    return IoResult::Success();
}

bool SiteUndoStore::HasRun() const {
    struct stat info {};
    return stat(ListPath().c_str(), &info) == 0 && info.st_size > 0;
}

IoResult SiteUndoStore::Undo(const std::function<bool(const std::string&)>& heldWithChanges,
                             SiteUndoOutcome& outcome) {
    outcome = {};
    std::string list;
    if (const IoResult read = ReadFileBytes(ListPath(), list); !read) {
        return read;
    }
    std::size_t index = 0;
    // index goes up in the loop header, so a line that is passed over still uses up its number and
    // the later lines keep their own copies.
    for (std::size_t start = 0; start < list.size(); ++index) {
        std::size_t end = list.find('\n', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string_view line(list.data() + start, end - start);
        start = end + 1;
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) {
            continue;
        }
        const std::string fingerprint(line.substr(0, blank));
        const std::string path = QByteArray::fromPercentEncoding(
                                     QByteArray::fromStdString(std::string(line.substr(blank + 1))))
                                     .toStdString();
        std::string original;
        std::string current;
        if (const IoResult kept = ReadFileBytes(CopyPath(index), original); !kept) {
            outcome.left.emplace_back(path, "its copy is lost: " + kept.reason);
            continue;
        }
        if (const IoResult read = ReadFileBytes(path, current); !read) {
            outcome.left.emplace_back(path, read.reason);
            continue;
        }
        if (current == original) {
            // Never written: the run stopped before it.
            continue;
        }
        // Comparing with what the replace wrote keeps edits made since then from being
        // overwritten.
        if (Fingerprint(current) != fingerprint) {
            outcome.left.emplace_back(path, "changed since the replace");
            continue;
        }
        if (heldWithChanges && heldWithChanges(path)) {
            outcome.left.emplace_back(path, "open with unsaved changes");
            continue;
        }
        if (const IoResult written = WriteFileAtomic(path, original); !written) {
            outcome.left.emplace_back(path, written.reason);
            continue;
        }
        outcome.restored.push_back(path);
    }
    // An undo is used up once it has gone through the list: the list and the copies are removed,
    // those of the pages in outcome.left included.
    return Begin();
}

}  // namespace quillfen
