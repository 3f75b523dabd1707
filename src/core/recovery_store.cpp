/*
 * Keeps unsaved texts in a private folder, one file per running instance plus numbered extra ones,
 * and finds those whose instance has ended. A file is a header of labelled lines and
 * length-counted blocks, the text, and a closing mark; the encoder and the Reader-based decoder
 * must agree on it byte for byte. An flock on each file shows that its owner still runs: writing
 * hands back a locked descriptor, and the scan takes only files it can lock itself. Those
 * descriptors then travel with the found entries, so reading, comparing and claiming work on the
 * locked file.
 */
#include "core/recovery_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "core/atomic_writer.h"

namespace quillfen {
namespace {

// New files start with this line only; ReadHeader also accepts the older one below.
constexpr std::string_view kMagic = "QUILLFEN RECOVERY 2\n";
// The first version: no format and no backup, the text is the page's bytes.
constexpr std::string_view kFirstMagic = "QUILLFEN RECOVERY 1\n";
// Found right after the counted text, this shows that the file is whole; a truncated file fails
// the check.
constexpr std::string_view kEnd = "\nend\n";
// The header is read from this much of the front of a file.
constexpr std::size_t kHeaderMost = 64 << 10;
constexpr std::string_view kSuffix = ".recovery";
// Added after the usual suffix, so FromFileName no longer matches the name and later scans pass
// the file by.
constexpr std::string_view kDamagedSuffix = ".damaged";

std::string FirstLine(const std::string& path) {
    std::optional<std::string> line;
    if (!ReadFirstLine(path, 4096, line)) {
        return {};
    }
    return line.value_or(std::string());
}

std::string CurrentBoot() {
    // The first group of the boot id is enough to tell one boot from another.
    std::string boot = FirstLine("/proc/sys/kernel/random/boot_id").substr(0, 8);
    // The name needs a first group that is not empty, as FromFileName refuses a name starting with
    // a minus.
    return boot.empty() ? std::string("0") : boot;
}

// Field 22 of /proc/<pid>/stat, after the command name, which may itself hold
// spaces and parentheses.
std::optional<std::uint64_t> StartTime(std::int64_t pid) {
    const std::string stat = FirstLine("/proc/" + std::to_string(pid) + "/stat");
    // The last parenthesis ends the command name even when the name has some of its own: in "42
    // (a) b) S 1" the state is S.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::string_view rest(stat);
    rest.remove_prefix(close + 1);
    // Fields from the state (field 3) on, separated by single spaces.
    int field = 2;
    std::size_t at = 0;
    // The text after the parenthesis starts with a space, so the first step lands on field 3 and
    // the twentieth on field 22.
    while (field < 22) {
        at = rest.find(' ', at);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        ++at;
        ++field;
    }
    std::uint64_t started = 0;
    const auto [end, error] = std::from_chars(rest.data() + at, rest.data() + rest.size(), started);
    if (error != std::errc()) {
        return std::nullopt;
    }
    return started;
}

// A number as this program writes it: no sign but a minus, no leading zero.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    // Each value has one accepted spelling: "007", "-0" and "+5" fail, and so does "12x", because
    // the whole text must be used up. A minus before an unsigned number is refused by from_chars.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || text == "-0") {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Reads a recovery file front to back; every step fails on anything else.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    // Takes nothing when the text differs, so a caller may try another literal at the same place,
    // as ReadHeader does with the two first lines.
    bool Literal(std::string_view expected) {
        if (!rest_.starts_with(expected)) {
            return false;
        }
        rest_.remove_prefix(expected.size());
        return true;
    }
    // The rest of the line, without its line feed.
    bool Line(std::string_view& line) {
        const auto end = rest_.find('\n');
        if (end == std::string_view::npos) {
            return false;
        }
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return true;
    }
    // "<key> <number>\n"
    template <typename Number>
    bool Field(std::string_view key, Number& value) {
        // The steps run in order and stop at the first failure, which may leave the reader partway
        // through the field; callers give up then.
        std::string_view line;
        return Literal(key) && Literal(" ") && Line(line) && ParseNumber(line, value);
    }
    // "<key> <length>\n<bytes>\n"
    bool Block(std::string_view key, std::string& bytes) {
        std::size_t length = 0;
        // The count is checked against what is left before any bytes are taken, as substr would
        // quietly return fewer. Being counted, a block may hold line feeds itself: a page name of
        // "a", a line feed and "b" is written with length 3.
        if (!Field(key, length) || length > rest_.size()) {
            return false;
        }
        bytes.assign(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return Literal("\n");
    }
    std::size_t Left() const { return rest_.size(); }

  private:
    std::string_view rest_;
};

bool ParseDisk(std::string_view line, std::optional<FileIdentity>& disk) {
    if (line == "none") {
        disk.reset();
        return true;
    }
    FileIdentity identity;
    std::string_view fields[5];
    std::size_t count = 0;
    // Counts fields by their separators, storing five at most but counting on, so extra ones are
    // noticed. Because `start` may equal the line's size, a trailing space adds an empty field: "1
    // 2 3 4 5" gives 5, the same line with a space after it gives 6 and is refused.
    for (std::size_t start = 0; start <= line.size(); ++count) {
        const auto space = std::min(line.find(' ', start), line.size());
        if (count < 5) {
            fields[count] = line.substr(start, space - start);
        }
        start = space + 1;
    }
    if (count != 5 || !ParseNumber(fields[0], identity.device) ||
        !ParseNumber(fields[1], identity.inode) || !ParseNumber(fields[2], identity.size) ||
        !ParseNumber(fields[3], identity.modifiedSeconds) ||
        !ParseNumber(fields[4], identity.modifiedNanoseconds)) {
        return false;
    }
    // Assigned only once all five numbers have parsed, so a failure leaves the caller's value as
    // it was.
    disk = identity;
    return true;
}

std::string_view LineEndName(LineEnd lineEnd) {
    switch (lineEnd) {
        case LineEnd::CrLf:
            return "crlf";
        case LineEnd::Lf:
            return "lf";
        case LineEnd::Cr:
            return "cr";
    }
    // Reached only by a value outside the enumerators; every named line end returns above.
    return "crlf";
}

std::string FormatLine(const std::optional<PageFormat>& format) {
    if (!format) {
        return "none";
    }
    return std::string(EncodingName(format->encoding)) + " " +
           std::string(LineEndName(format->lineEnd));
}

// Names exactly as FormatLine writes them.
bool ParseFormat(std::string_view line, std::optional<PageFormat>& format) {
    if (line == "none") {
        format.reset();
        return true;
    }
    const auto space = line.find(' ');
    if (space == std::string_view::npos) {
        return false;
    }
    PageFormat read;
    const std::string_view name = line.substr(0, space);
    const std::string_view end = line.substr(space + 1);
    // Comparing against the offered encodings means that a name no longer among them makes the
    // whole header unreadable, rather than falling back to a default.
    const auto encodings = OfferedEncodings();
    const auto encoding = std::find_if(encodings.begin(), encodings.end(),
                                       [&](Encoding e) { return EncodingName(e) == name; });
    if (encoding == encodings.end()) {
        return false;
    }
    read.encoding = *encoding;
    for (const LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr}) {
        if (LineEndName(lineEnd) == end) {
            read.lineEnd = lineEnd;
            format = read;
            return true;
        }
    }
    return false;
}

// Everything up to the text, of either version.
bool ReadHeader(Reader& reader, RecoveryRecord& read, std::uint64_t& textLength) {
    const bool first = reader.Literal(kFirstMagic);
    std::string_view disk;
    std::string_view format;
    if ((!first && !reader.Literal(kMagic)) || !reader.Block("page", read.page) ||
        !reader.Field("kept", read.keptAt) || !reader.Literal("disk ") || !reader.Line(disk) ||
        !ParseDisk(disk, read.disk)) {
        return false;
    }
    // A first-version file goes from its disk line straight to the text's length, so format and
    // backup keep their initial values.
    if (!first && (!reader.Literal("format ") || !reader.Line(format) ||
                   !ParseFormat(format, read.format) || !reader.Block("backup", read.saveBackup))) {
        return false;
    }
    return reader.Field("text", textLength);
}

// Reads all of `length` bytes at `offset`.
bool ReadAt(int fd, char* data, std::size_t length, off_t offset) {
    // One pread may deliver less than asked, so the rest is fetched from the advanced offset. Zero
    // means the file ended too early and counts as failure. Reading by offset leaves the
    // descriptor's position alone, which descriptors duplicated in Claim share.
    while (length > 0) {
        const ssize_t got = pread(fd, data, length, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        data += got;
        length -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// The header of a locked recovery file, checked against the file's size and
// its last bytes.
bool ReadLeftBehind(int fd, RecoveryHeader& header) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return false;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // A header that does not fit in the first 65536 bytes fails to decode, however sound the rest
    // of the file is.
    std::string front(std::min<std::uint64_t>(size, kHeaderMost), '\0');
    std::string end(kEnd.size(), '\0');
    // The order of these tests matters. `textAt` lies within the front and so within the file, and
    // the length is bounded before it is subtracted, so no unsigned difference wraps. With a size
    // of 200 and the text at 120, only a length of 75 leaves the 5 bytes of the closing mark. That
    // also proves the file long enough to read its last 5 bytes.
    return ReadAt(fd, front.data(), front.size(), 0) && DecodeRecoveryHeader(front, header) &&
           header.textLength <= size - header.textAt &&
           size - header.textAt - header.textLength == kEnd.size() &&
           ReadAt(fd, end.data(), end.size(), static_cast<off_t>(size - kEnd.size())) &&
           end == kEnd;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The recovery folder, made private; an empty name means no folder is known.
IoResult MakeRecoveryFolder(const std::string& folder) {
    if (folder.empty()) {
        return IoResult::Failure(
            "No folder for them is known: neither XDG_STATE_HOME nor HOME "
            "is an absolute path");
    }
    return MakePrivateFolder(folder);
}

}  // namespace

// A process number can be used again, so the start time tells two processes of one boot apart, and
// the boot group separates equal numbers from different boots.
std::string InstanceId::Name() const {
    return boot + "-" + std::to_string(pid) + "-" + std::to_string(started);
}

// Takes apart what Name and KeepAside put together: "1a2b3c4d-321-9876-2.recovery" gives boot
// "1a2b3c4d", pid 321 and start 9876. FindLeftBehind uses it as a filter, leaving files with other
// names untouched.
std::optional<InstanceId> InstanceId::FromFileName(std::string_view name) {
    if (!EndsWith(name, kSuffix)) {
        return std::nullopt;
    }
    name.remove_suffix(kSuffix.size());
    InstanceId id;
    const auto first = name.find('-');
    // With no first minus the search starts at npos and finds nothing, so testing `second` covers
    // both cases.
    const auto second = name.find('-', first == std::string_view::npos ? first : first + 1);
    if (first == 0 || second == std::string_view::npos) {
        return std::nullopt;
    }
    id.boot = name.substr(0, first);
    std::string_view started = name.substr(second + 1);
    // A file kept aside adds "-<n>".
    started = started.substr(0, started.find('-'));
    if (!ParseNumber(name.substr(first + 1, second - first - 1), id.pid) ||
        !ParseNumber(started, id.started)) {
        return std::nullopt;
    }
    return id;
}

InstanceId InstanceId::Current() {
    InstanceId id;
    id.boot = CurrentBoot();
    id.pid = getpid();
    // An unreadable start time becomes 0, which still parses, so the file's name stays
    // recognisable to a later scan.
    id.started = StartTime(id.pid).value_or(0);
    return id;
}

namespace {

// What a recovery file holds before its text of `textSize` bytes.
std::string RecoveryHeaderBytes(const RecoveryRecord& record, std::uint64_t textSize) {
    // The order, labels and single spaces here are what ReadHeader expects, so a change needs both
    // and a new first line. An unnamed page is written as "page 0" followed by an empty line.
    std::string disk = "none";
    if (record.disk) {
        const FileIdentity& d = *record.disk;
        disk = std::to_string(d.device) + " " + std::to_string(d.inode) + " " +
               std::to_string(d.size) + " " + std::to_string(d.modifiedSeconds) + " " +
               std::to_string(d.modifiedNanoseconds);
    }
    return std::string(kMagic) + "page " + std::to_string(record.page.size()) + "\n" + record.page +
           "\nkept " + std::to_string(record.keptAt) + "\ndisk " + disk + "\nformat " +
           FormatLine(record.format) + "\nbackup " + std::to_string(record.saveBackup.size()) +
           "\n" + record.saveBackup + "\ntext " + std::to_string(textSize) + "\n";
}

}  // namespace

// Builds the whole file in memory, as KeepAside needs it; Keep writes the same three parts without
// joining them first.
std::string EncodeRecovery(const RecoveryRecord& record, std::string_view text) {
    const std::string header = RecoveryHeaderBytes(record, text.size());
    std::string bytes;
    bytes.reserve(header.size() + text.size() + kEnd.size());
    bytes += header;
    bytes += text;
    bytes += kEnd;
    return bytes;
}

bool DecodeRecoveryHeader(std::string_view front, RecoveryHeader& header) {
    Reader reader(front);
    RecoveryHeader read;
    if (!ReadHeader(reader, read.record, read.textLength)) {
        return false;
    }
    // What the reader has used up is the header: from a front of 65536 bytes with 65416 left, the
    // text starts at 120.
    read.textAt = front.size() - reader.Left();
    header = std::move(read);
    return true;
}

bool DecodeRecovery(std::string_view bytes, RecoveryRecord& record, std::string& text) {
    RecoveryHeader header;
    // Comparing the length with the remaining bytes avoids an addition that could overflow. The
    // tail must equal the closing mark exactly, so bytes after it are refused as well. Neither
    // output changes on failure.
    if (!DecodeRecoveryHeader(bytes, header) || header.textLength > bytes.size() - header.textAt ||
        bytes.substr(header.textAt + header.textLength) != kEnd) {
        return false;
    }
    record = std::move(header.record);
    text.assign(bytes.substr(header.textAt, header.textLength));
    return true;
}

// Without a folder the own file's name stays empty, which Claim and Discard test before touching
// the disk.
RecoveryStore::RecoveryStore(std::string folder, InstanceId self)
    : folder_(std::move(folder)),
      self_(std::move(self)),
      ownFile_(folder_.empty() ? std::string()
                               : folder_ + "/" + self_.Name() + std::string(kSuffix)) {}

IoResult RecoveryStore::WriteFile(const std::string& path, const ByteSource& bytes,
                                  UniqueFd& lock) const {
    if (IoResult folder = MakeRecoveryFolder(folder_); !folder) {
        return folder;
    }
    // Whatever has the name is replaced, never written through; the new file
    // is locked before it takes the name.
    UniqueFd written;
    IoResult result = WriteFileAtomic(
        path, bytes, {.replaceName = true, .newFileMode = 0600, .keepLocked = &written});
    // The caller's lock is replaced only after a successful write; on failure it goes on holding
    // the earlier version's file.
    if (result) {
        lock = std::move(written);
    }
    return result;
}

IoResult RecoveryStore::Keep(const RecoveryRecord& record, std::string_view text) {
    return Keep(record, ViewSource(text));
}

// The header states text.Size() before the text is written, so the source must deliver exactly
// that many bytes, or the file will later be read as damaged. The joined source points at these
// local parts, which live until WriteFile returns.
IoResult RecoveryStore::Keep(const RecoveryRecord& record, const ByteSource& text) {
    const StringSource header(RecoveryHeaderBytes(record, text.Size()));
    const ViewSource end(kEnd);
    return WriteFile(ownFile_, JoinedSource({&header, &text, &end}), ownLock_);
}

// Stores a further text beside the own file, under a numbered name. Its lock is held in
// asideLocks_ so that another instance's scan sees the file as in use.
IoResult RecoveryStore::KeepAside(const RecoveryRecord& record, std::string_view text) {
    if (folder_.empty()) {
        return MakeRecoveryFolder(folder_);
    }
    // Counted before writing, so a failed attempt uses up its number and no later call of this
    // store tries that name again.
    ++asideCount_;
    UniqueFd lock;
    IoResult kept = WriteFile(
        folder_ + "/" + self_.Name() + "-" + std::to_string(asideCount_) + std::string(kSuffix),
        StringSource(EncodeRecovery(record, text)), lock);
    if (kept) {
        asideLocks_.push_back(std::move(lock));
    }
    return kept;
}

// The name is removed while the lock is still held, so another instance's scan cannot take the
// file in between. Calling it with no file kept does no harm, as unlink's failure is ignored.
void RecoveryStore::Discard() {
    if (!ownFile_.empty()) {
        unlink(ownFile_.c_str());
    }
    ownLock_.Adopt(-1);
}

// Locks each matching file, reads its header and returns it with its lock held, or renames it
// aside when it is not whole. A folder that cannot be opened gives an empty result.
RecoveryStore::Scan RecoveryStore::FindLeftBehind() {
    Scan scan;
    DIR* dir = opendir(folder_.c_str());
    if (dir == nullptr) {
        return scan;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        names.emplace_back(entry->d_name);
    }
    closedir(dir);
    // All names are gathered before any file is renamed, so the renames cannot disturb the
    // listing. Sorting also fixes the order of files kept in the same second, which the stable
    // sort below preserves.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!InstanceId::FromFileName(name)) {
            continue;
        }
        const std::string path = folder_ + "/" + name;
        // O_NOFOLLOW makes the open fail on a symbolic link, and O_NONBLOCK keeps a named pipe
        // from holding up the scan.
        UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        struct stat named {};
        // A running instance holds the lock of each of its files, and puts a
        // new version in place locked already.
        if (!fd || flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || fstat(fd.get(), &opened) != 0 ||
            lstat(path.c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
            opened.st_dev != named.st_dev) {
            // Between open and flock the owner may have put a new version in place or deleted the
            // file. The lock would then be on a file that no longer has this name, and renaming by
            // path would hit the newer one.
            continue;
        }
        RecoveryHeader header;
        // The type is tested only on the opened file. A folder or a pipe with a matching name is
        // treated like a damaged file and moved aside.
        if (S_ISREG(opened.st_mode) && ReadLeftBehind(fd.get(), header)) {
            scan.found.push_back(LeftBehind{.file = path,
                                            .record = std::move(header.record),
                                            .textAt = header.textAt,
                                            .textLength = header.textLength,
                                            .lock = std::move(fd)});
            continue;
        }
        const std::string aside = path + std::string(kDamagedSuffix);
        // Reported only when the rename worked; otherwise the file keeps its name and the next
        // scan meets it again.
        if (rename(path.c_str(), aside.c_str()) == 0) {
            scan.damaged.push_back({path, aside});
        }
    }
    std::stable_sort(
        scan.found.begin(), scan.found.end(),
        [](const LeftBehind& a, const LeftBehind& b) { return a.record.keptAt < b.record.keptAt; });
    // Backups that the found texts still name are gathered and handed to the clean-up, since
    // OfferRecovery may yet offer them to the user.
    std::vector<std::string> backups;
    for (const LeftBehind& file : scan.found) {
        if (!file.record.saveBackup.empty()) {
            backups.push_back(file.record.saveBackup);
        }
    }
    RemoveLeftTemporaries(folder_, backups);
    return scan;
}

// Reads through the locked descriptor and not by name, so it works the same before and after Claim
// renames the file. `text` changes only when all bytes have arrived.
IoResult RecoveryStore::ReadText(const LeftBehind& file, std::string& text) const {
    std::string read(file.textLength, '\0');
    if (!ReadAt(file.lock.get(), read.data(), read.size(), static_cast<off_t>(file.textAt))) {
        return IoResult::FromErrno(errno == 0 ? EIO : errno);
    }
    text = std::move(read);
    return IoResult::Success();
}

bool RecoveryStore::TextIs(const LeftBehind& file, std::string_view text) const {
    if (text.size() != file.textLength) {
        return false;
    }
    // Compares in pieces of at most 1 MiB, so a large text is not held a second time: 2.5 MiB
    // takes three rounds, the last of half a piece. For an empty text the piece is empty too, but
    // the loop never starts.
    std::string piece(std::min<std::size_t>(text.size(), 1 << 20), '\0');
    for (std::size_t at = 0; at < text.size(); at += piece.size()) {
        const std::size_t length = std::min(piece.size(), text.size() - at);
        if (!ReadAt(file.lock.get(), piece.data(), length, static_cast<off_t>(file.textAt + at)) ||
            text.substr(at, length) != std::string_view(piece.data(), length)) {
            return false;
        }
    }
    return true;
}

// Renames the file to this run's own name, replacing whatever has it, so a file claimed earlier
// must be dealt with first. The later Keep then overwrites the claimed file instead of adding a
// second one. A failed rename leaves the entry and the own lock unchanged.
bool RecoveryStore::Claim(LeftBehind& file) {
    if (ownFile_.empty() ||
        (file.file != ownFile_ && rename(file.file.c_str(), ownFile_.c_str()) != 0)) {
        return false;
    }
    file.file = ownFile_;
    // The lock stays with the file as long as either holds it.
    ownLock_.Adopt(fcntl(file.lock.get(), F_DUPFD_CLOEXEC, 0));
    return true;
}

// The entry's lock is still held while the file goes, so no other instance can take it up
// meanwhile.
void RecoveryStore::Remove(const LeftBehind& file) {
    unlink(file.file.c_str());
    RemoveBackup(file.record);
}

void RecoveryStore::RemoveBackup(const RecoveryRecord& record) {
    // The path comes from the record, so it is deleted only when it lies directly in the recovery
    // folder; a backup named elsewhere stays.
    if (!record.saveBackup.empty() && FolderOf(record.saveBackup) == folder_) {
        unlink(record.saveBackup.c_str());
    }
}

}  // namespace quillfen
