/*
 * Writes, names, finds and takes over recovery files. A file's name carries the identity of the
 * run that wrote it, and its content is a header with counted blocks, written by EncodeRecovery
 * and read back strictly by DecodeRecovery. FindLeftBehind parses the names, asks the caller which
 * runs are still going, and sorts the rest into readable and damaged files. Claim then renames one
 * of them to this run's own file, the same file that Keep writes and Discard deletes.
 */
#include "core/recovery_store.h"

#include <dirent.h>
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

constexpr std::string_view kMagic = "QUILLFEN RECOVERY 1\n";
constexpr std::string_view kSuffix = ".recovery";
constexpr std::string_view kDamagedSuffix = ".damaged";

// A failed read and a missing line both give an empty string, which the callers treat as not
// known.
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
    // The boot part must not be empty, since FromFileName refuses a name that begins with '-'.
    return boot.empty() ? std::string("0") : boot;
}

// Field 22 of /proc/<pid>/stat, after the command name, which may itself hold
// spaces and parentheses.
std::optional<std::uint64_t> StartTime(std::int64_t pid) {
    const std::string stat = FirstLine("/proc/" + std::to_string(pid) + "/stat");
    // The last ')' is the one that ends the command name, whatever the name holds. A process that
    // is gone gives an empty line and so no start time.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::string_view rest(stat);
    rest.remove_prefix(close + 1);
    // Fields from the state (field 3) on, separated by single spaces.
    int field = 2;
    // The text begins with the space before field 3, so the first pass sets `at` to 1 and `field`
    // to 3. The loop ends with `at` on the first character of field 22.
    std::size_t at = 0;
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
    // from_chars would accept "007" and "-0". Refusing them leaves each number a single spelling.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || text == "-0") {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x and fails.
    return error == std::errc() && end == text.data() + text.size();
}

// Reads a recovery file front to back; every step fails on anything else.
class Reader {
  public:
    // Holds only a view, so the bytes must outlive the reader. A failed step may already have
    // consumed part of the input, so the caller has to give up at the first failure.
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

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
    // "<key> <length>\n<bytes>\n"
    bool Block(std::string_view key, std::string& bytes) {
        std::string_view line;
        std::size_t length = 0;
        // The length is checked against what is left because substr would silently cut a block
        // that is too short. Counting bytes lets a path or text hold line feeds: "page 3", a line
        // feed and "a", line feed, "b" reads as one block.
        if (!Literal(key) || !Literal(" ") || !Line(line) || !ParseNumber(line, length) ||
            length > rest_.size()) {
            return false;
        }
        bytes.assign(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return Literal("\n");
    }
    bool AtEnd() const { return rest_.empty(); }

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
    // For "1 2 3 4 5", of size 9, the starts are 0, 2, 4, 6 and 8, and the next one, 10, ends the
    // loop with a count of 5. The "<=" makes a trailing space count as one more, empty field, and
    // further fields are counted but not stored, so both are refused below.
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
    disk = identity;
    return true;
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

std::string InstanceId::Name() const {
    return boot + "-" + std::to_string(pid) + "-" + std::to_string(started);
}

std::optional<InstanceId> InstanceId::FromFileName(std::string_view name) {
    // A name with ".damaged" added fails here, which is why such files are not offered again.
    if (!EndsWith(name, kSuffix)) {
        return std::nullopt;
    }
    name.remove_suffix(kSuffix.size());
    InstanceId id;
    const auto first = name.find('-');
    // When there is no first dash, npos is passed on as it is; adding 1 would wrap to 0 and search
    // from the beginning.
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
    id.started = StartTime(id.pid).value_or(0);
    return id;
}

bool InstanceRunning(const InstanceId& instance) {
    // An absent start time equals no number, so a process id that is not in use counts as a run
    // that has ended.
    return instance.boot == CurrentBoot() && StartTime(instance.pid) == instance.started;
}

std::string EncodeRecovery(const RecoveryRecord& record, std::string_view text) {
    std::string disk = "none";
    if (record.disk) {
        const FileIdentity& d = *record.disk;
        disk = std::to_string(d.device) + " " + std::to_string(d.inode) + " " +
               std::to_string(d.size) + " " + std::to_string(d.modifiedSeconds) + " " +
               std::to_string(d.modifiedNanoseconds);
    }
    std::string header = std::string(kMagic) + "page " + std::to_string(record.page.size()) + "\n" +
                         record.page + "\nkept " + std::to_string(record.keptAt) + "\ndisk " +
                         disk + "\ntext " + std::to_string(text.size()) + "\n";
    std::string bytes;
    // The 5 is the length of the closing line feed, "end" and line feed.
    bytes.reserve(header.size() + text.size() + 5);
    bytes += header;
    bytes += text;
    bytes += "\nend\n";
    return bytes;
}

bool DecodeRecovery(std::string_view bytes, RecoveryRecord& record, std::string& text) {
    Reader reader(bytes);
    RecoveryRecord read;
    std::string_view kept;
    std::string_view disk;
    std::string body;
    // The order must match EncodeRecovery exactly. Block takes the line feed after the text, so
    // "end" follows directly, and AtEnd refuses any bytes after it.
    if (!reader.Literal(kMagic) || !reader.Block("page", read.page) || !reader.Literal("kept ") ||
        !reader.Line(kept) || !ParseNumber(kept, read.keptAt) || !reader.Literal("disk ") ||
        !reader.Line(disk) || !ParseDisk(disk, read.disk) || !reader.Block("text", body) ||
        !reader.Literal("end\n") || !reader.AtEnd()) {
        return false;
    }
    // The results are handed over only once the whole file has been accepted; on failure the
    // caller's record and text are unchanged.
    record = std::move(read);
    text = std::move(body);
    return true;
}

// ownFile_ is built from the members, not from the parameters, which have been moved from by then.
// This relies on folder_ and self_ being declared before it.
RecoveryStore::RecoveryStore(std::string folder, InstanceId self)
    : folder_(std::move(folder)),
      self_(std::move(self)),
      ownFile_(folder_.empty() ? std::string()
                               : folder_ + "/" + self_.Name() + std::string(kSuffix)) {}

IoResult RecoveryStore::WriteFile(const std::string& path, const std::string& bytes) const {
    // The folder is ensured at each write. With no folder known this returns the reason before the
    // empty path is used.
    if (IoResult folder = MakeRecoveryFolder(folder_); !folder) {
        return folder;
    }
    // Whatever has the name is replaced, never written through.
    return WriteFileAtomic(path, bytes, WriteOptions{.replaceName = true, .newFileMode = 0600});
}

IoResult RecoveryStore::Keep(const RecoveryRecord& record, std::string_view text) {
    return KeepEncoded(EncodeRecovery(record, text));
}

IoResult RecoveryStore::KeepEncoded(const std::string& bytes) const {
    return WriteFile(ownFile_, bytes);
}

IoResult RecoveryStore::KeepAside(const RecoveryRecord& record, std::string_view text) {
    // Gives the same refusal as WriteFile, but before a number is used up or the text is encoded.
    if (folder_.empty()) {
        return MakeRecoveryFolder(folder_);
    }
    // The number goes up even if the write then fails, so this store does not use a name twice.
    // The first file ends in "-1.recovery".
    ++asideCount_;
    return WriteFile(
        folder_ + "/" + self_.Name() + "-" + std::to_string(asideCount_) + std::string(kSuffix),
        EncodeRecovery(record, text));
}

void RecoveryStore::Discard() {
    if (!ownFile_.empty()) {
        unlink(ownFile_.c_str());
    }
}

RecoveryStore::Scan RecoveryStore::FindLeftBehind(
    const std::function<bool(const InstanceId&)>& running) const {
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
    // The names are complete and the folder is closed before any file is renamed, so the renames
    // cannot disturb the listing. Sorting them also fixes the order of texts kept in the same
    // second, which the stable sort below preserves.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::optional<InstanceId> owner = InstanceId::FromFileName(name);
        if (!owner || running(*owner)) {
            continue;
        }
        LeftBehind file{folder_ + "/" + name, {}, {}};
        std::string bytes;
        if (ReadFileBytes(file.file, bytes) && DecodeRecovery(bytes, file.record, file.text)) {
            scan.found.push_back(std::move(file));
            continue;
        }
        const std::string aside = file.file + std::string(kDamagedSuffix);
        // Only a file that was really moved is reported, so keptAs names a file that was put
        // there.
        if (rename(file.file.c_str(), aside.c_str()) == 0) {
            scan.damaged.push_back({file.file, aside});
        }
    }
    std::stable_sort(
        scan.found.begin(), scan.found.end(),
        [](const LeftBehind& a, const LeftBehind& b) { return a.record.keptAt < b.record.keptAt; });
    return scan;
}

bool RecoveryStore::Claim(const LeftBehind& file) {
    // Of two runs claiming the same file, the later rename finds the source gone and fails. After
    // a success `file.file` still holds the old name, so the text is now removed with Discard, not
    // Remove.
    return !ownFile_.empty() &&
           (file.file == ownFile_ || rename(file.file.c_str(), ownFile_.c_str()) == 0);
}

void RecoveryStore::Remove(const LeftBehind& file) {
    unlink(file.file.c_str());
}

}  // namespace quillfen
