#include "core/atomic_writer.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

constexpr gid_t kStaff = 50;
constexpr uid_t kDaemon = 1;

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// Every name the file system allows saves, whatever its length and bytes, to
// the very name given and to no other.
TEST(AtomicWriter, SavesUnderEveryNameTheFileSystemAllows) {
    const std::string dir = MakeTempDir() + "/site";
    ASSERT_TRUE(MakeFolders(dir));
    const std::string names[] = {
        std::string(245, 'a') + ".html",            // 250 bytes
        std::string(249, 'b') + ".html",            // 254
        std::string(250, 'c') + ".html",            // 255, the longest there is
        "caf\xe9.html",                             // Latin-1, not UTF-8
        std::string(82, 'x') + "\xe6\x97\xa5.htm",  // ends in a CJK character
    };
    for (const std::string& name : names) {
        const std::string path = dir + "/" + name;
        for (const std::string content : {"first", "second, over the first"}) {
            const IoResult written = WriteFileAtomic(path, content);
            ASSERT_TRUE(written) << name.size() << " bytes: " << written.reason;
            EXPECT_EQ(ReadAll(path), content) << name.size();
        }
        EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{name})
            << "no other file, no stray one";
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
}

TEST(AtomicWriter, AnExistingFileKeepsItsModeAndANewOneGetsTheAskedMode) {
    const std::string dir = MakeTempDir();
    for (const mode_t mode : {0600, 0640, 0664, 0604, 02644}) {
        const std::string path = dir + "/page.html";
        WriteAll(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomic(path, "new"));
        EXPECT_EQ(StatOf(path).st_mode & 07777, mode) << std::oct << mode;
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
    const mode_t old = ::umask(022);
    ASSERT_TRUE(WriteFileAtomic(dir + "/new.html", "x"));
    ASSERT_TRUE(WriteFileAtomic(dir + "/private.html", "x", {.newFileMode = 0600}));
    ::umask(old);
    EXPECT_EQ(StatOf(dir + "/new.html").st_mode & 07777, 0644u);
    EXPECT_EQ(StatOf(dir + "/private.html").st_mode & 07777, 0600u);
}

// Whether a descriptor of this process is still open on `file`.
bool HeldOpen(const struct stat& file) {
    for (const std::string& fd : FolderEntries("/proc/self/fd")) {
        struct stat info {};
        if (::stat(("/proc/self/fd/" + fd).c_str(), &info) == 0 && info.st_dev == file.st_dev &&
            info.st_ino == file.st_ino) {
            return true;
        }
    }
    return false;
}

// Bytes that differ from one offset to the next, so that a piece written
// in the wrong place shows.
std::string Numbered(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    }
    return bytes;
}

// What stands at the name a page is saved under.
struct Standing {
    const char* name;
    bool throughLink;  // the name is a symbolic link to the page
    bool secondName;   // the page has another hard link
};

void PrintTo(const Standing& c, std::ostream* out) {
    *out << c.name;
}

class SavedOver : public ::testing::TestWithParam<Standing> {
  protected:
    void SetUp() override {
        dir = MakeTempDir();
        page = dir + "/page.html";
        name = GetParam().throughLink ? dir + "/link.html" : page;
        WriteAll(page, std::string(10'000, 'o'));
        if (GetParam().throughLink) {
            ASSERT_EQ(::symlink("page.html", name.c_str()), 0);
        }
        if (GetParam().secondName) {
            ASSERT_EQ(::link(page.c_str(), (dir + "/second.html").c_str()), 0);
        }
        entries = FolderEntries(dir);
        old = StatOf(page);
    }
    std::string dir;
    std::string page;
    std::string name;
    std::vector<std::string> entries;
    struct stat old {};
};

// A page of several write steps arrives whole, from one piece or from many
// of odd sizes; the name stays what it was (a link stays a link, a second
// name shows the new text); and once the save is done nothing of the old
// file is held open, so its blocks are free.
TEST_P(SavedOver, ArrivesWholeAndLetsTheOldFileGo) {
    const std::string bytes = Numbered((3 << 20) + 7);
    const StringSource head(bytes.substr(0, (1 << 20) + 3));
    const StringSource middle(bytes.substr((1 << 20) + 3, 5));
    const StringSource tail(bytes.substr((1 << 20) + 8));
    const JoinedSource pieces({&head, &middle, &tail});
    for (const ByteSource* source :
         {static_cast<const ByteSource*>(&pieces), static_cast<const ByteSource*>(&head)}) {
        const std::string expected = CollectBytes(*source);
        const IoResult written = WriteFileAtomic(name, *source);
        ASSERT_TRUE(written) << written.reason;
        EXPECT_TRUE(ReadAll(page) == expected) << "the page is not the bytes saved";
        EXPECT_EQ(FolderEntries(dir), entries) << "a name came or went";
        struct stat link {};
        ASSERT_EQ(::lstat(name.c_str(), &link), 0);
        EXPECT_EQ(S_ISLNK(link.st_mode), GetParam().throughLink);
        if (GetParam().secondName) {
            EXPECT_TRUE(ReadAll(dir + "/second.html") == expected);
            EXPECT_EQ(StatOf(page).st_ino, old.st_ino);
        } else {
            EXPECT_NE(StatOf(page).st_ino, old.st_ino) << "written as a new file";
            EXPECT_FALSE(HeldOpen(old)) << "the old file is still held open";
            old = StatOf(page);
        }
    }
}

// A write that fails part-way, after the first steps went to the disk,
// leaves the old page whole and nothing of the new one.
TEST_P(SavedOver, FailingAfterSomeStepsKeepsTheOldPage) {
    const ChildOutput child = RunInChild([this] {
        // Files may not grow past a step and a half.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{(3 << 20) / 2, (3 << 20) / 2};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const IoResult written = WriteFileAtomic(name, Numbered(3 << 20));
        return (written ? std::string("saved") : written.reason) +
               (HeldOpen(old) ? "|held" : "|let go");
    });
    ASSERT_TRUE(child.ok) << child.status;
    EXPECT_EQ(child.report, "File too large|let go");
    EXPECT_TRUE(ReadAll(page) == std::string(10'000, 'o')) << "the old page changed";
    EXPECT_EQ(StatOf(page).st_ino, old.st_ino);
    EXPECT_EQ(FolderEntries(dir), entries) << "a stray file is left";
}

INSTANTIATE_TEST_SUITE_P(Names, SavedOver,
                         ::testing::Values(Standing{"a_page", false, false},
                                           Standing{"a_link_to_a_page", true, false},
                                           Standing{"a_page_with_a_second_name", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page with a second name is written in place: both names see the new
// text, and nothing is left beside them.
TEST(AtomicWriter, AHardLinkedPageKeepsItsLinks) {
    const std::string dir = MakeTempDir();
    const std::string page = dir + "/page.html";
    const std::string other = dir + "/other-name.html";
    WriteAll(page, std::string(100'000, 'o'));
    ASSERT_EQ(::link(page.c_str(), other.c_str()), 0);
    const ino_t inode = StatOf(page).st_ino;

    for (const std::string& content : {std::string(300'000, 'n'), std::string("short")}) {
        ASSERT_TRUE(WriteFileAtomic(page, content));
        EXPECT_EQ(StatOf(page).st_ino, inode);
        EXPECT_EQ(StatOf(page).st_nlink, 2u);
        EXPECT_TRUE(ReadAll(other) == content) << "the other name still shows the old text";
        EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"other-name.html", "page.html"}));
    }
}

// A write that begins before its bytes are final (the page's address line is
// rewritten meanwhile) writes what it was given, waits for the final bytes
// before anything is synced, and ends holding exactly those: beside the old
// file or, for a page with other names, in place. When they cannot be had,
// nothing changes.
TEST(AtomicWriter, AWriteBegunEarlyEndsWithTheFinalBytes) {
    const std::string given = Numbered((3 << 20) + 7);
    const std::string tail = "<ADDRESS>Pat / Revised today</ADDRESS>";
    struct Case {
        const char* name;
        std::optional<std::string> final;
        std::uint64_t sameUpTo;
    };
    const Case cases[] = {
        {"given bytes are final", std::nullopt, 0},
        {"shorter end", given.substr(0, given.size() - 100) + tail, given.size() - 100},
        {"longer end", given + tail, given.size()},
        {"change near the start", "ab" + given.substr(2), 0},
        {"all new", std::string("short"), 0},
    };
    // What the folder holds afterwards: no temporary file or backup.
    const auto Names = [](bool linked) {
        return linked ? std::vector<std::string>{"link.html", "page.html"}
                      : std::vector<std::string>{"page.html"};
    };
    for (const bool linked : {false, true}) {
        for (const Case& c : cases) {
            const std::string where = std::string(c.name) + (linked ? ", in place" : "");
            const std::string dir = MakeTempDir();
            const std::string page = dir + "/page.html";
            WriteAll(page, "old");
            if (linked) {
                ASSERT_EQ(::link(page.c_str(), (dir + "/link.html").c_str()), 0);
            }
            std::vector<std::uint64_t> pending;  // sizes of the temporary files when asked
            int asked = 0;
            WriteOptions options;
            options.settle = [&](std::optional<FinalBytes>& final) {
                ++asked;
                for (const std::string& name : FolderEntries(dir)) {
                    if (name.starts_with(".quillfen-")) {
                        pending.push_back(StatOf(dir + "/" + name).st_size);
                    }
                }
                if (c.final) {
                    final = FinalBytes{std::make_shared<StringSource>(*c.final), c.sameUpTo};
                }
                return IoResult::Success();
            };
            ASSERT_TRUE(WriteFileAtomic(page, given, options)) << where;
            EXPECT_TRUE(ReadAll(page) == c.final.value_or(given)) << where;
            EXPECT_GE(asked, 1) << where;
            if (!linked) {
                EXPECT_EQ(pending, std::vector<std::uint64_t>{given.size()})
                    << where << ": the given bytes were not written first";
            }
            EXPECT_EQ(FolderEntries(dir), Names(linked)) << where;
        }
        const std::string dir = MakeTempDir();
        const std::string page = dir + "/page.html";
        WriteAll(page, "old");
        if (linked) {
            ASSERT_EQ(::link(page.c_str(), (dir + "/link.html").c_str()), 0);
        }
        WriteOptions failing;
        failing.settle = [](std::optional<FinalBytes>&) { return IoResult::Failure("not ready"); };
        const IoResult written = WriteFileAtomic(page, given, failing);
        EXPECT_FALSE(written);
        EXPECT_EQ(written.reason, "not ready");
        EXPECT_EQ(ReadAll(page), "old");
        EXPECT_EQ(FolderEntries(dir), Names(linked));
    }
}

// When the in-place write fails part-way, the old bytes come back from the
// backup and the backup goes.
TEST(AtomicWriter, AFailedInPlaceWriteGivesTheOldBytesBack) {
    const std::string dir = MakeTempDir();
    const std::string page = dir + "/page.html";
    const std::string old = std::string(10'000, 'o');
    WriteAll(page, old);
    ASSERT_EQ(::link(page.c_str(), (dir + "/link.html").c_str()), 0);
    const ChildOutput child = RunInChild([&page] {
        // Files may not grow past 20,000 bytes: the backup fits, the new
        // text does not.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20'000, 20'000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const IoResult written = WriteFileAtomic(page, std::string(50'000, 'n'));
        return written ? std::string("saved") : written.reason;
    });
    ASSERT_TRUE(child.ok) << child.status;
    EXPECT_EQ(child.report, "File too large");
    EXPECT_TRUE(ReadAll(page) == old) << "the old text is not back";
    EXPECT_EQ(StatOf(page).st_nlink, 2u);
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"link.html", "page.html"}));
}

// A save gives the new file the old one's user attributes (what file
// managers keep notes and tags in).
TEST(AtomicWriter, AUserAttributeIsKept) {
    const std::string page = MakeTempDir() + "/page.html";
    WriteAll(page, "old");
    if (::setxattr(page.c_str(), "user.comment", "draft two", 9, 0) != 0) {
        GTEST_SKIP() << "no user attributes on this file system";
    }
    const ino_t inode = StatOf(page).st_ino;
    ASSERT_TRUE(WriteFileAtomic(page, "new"));
    EXPECT_NE(StatOf(page).st_ino, inode) << "written as a new file";
    char value[32] = {};
    EXPECT_EQ(::getxattr(page.c_str(), "user.comment", value, sizeof value), 9);
    EXPECT_STREQ(value, "draft two");
}

// Before the page changes, the caller is told where the whole backup is;
// when it refuses, the page stays and the backup goes.
TEST(AtomicWriter, AnInPlaceWriteTellsWhereItsBackupIsFirst) {
    const std::string dir = MakeTempDir();
    const std::string backups = MakeTempDir() + "/backups";
    const std::string page = dir + "/page.html";
    WriteAll(page, "old page");
    ASSERT_EQ(::link(page.c_str(), (dir + "/link.html").c_str()), 0);
    for (const bool refuse : {true, false}) {
        std::string told;
        WriteOptions options;
        options.backupFolder = backups;
        options.beforeInPlace = [&](const std::string& file, const std::string& backup) {
            told = file + "|" + ReadAll(backup) + "|" + ReadAll(page);
            return refuse ? IoResult::Failure("not now") : IoResult::Success();
        };
        const IoResult written = WriteFileAtomic(page, "new page", options);
        EXPECT_EQ(told, page + "|old page|old page");
        EXPECT_EQ(written.ok, !refuse) << written.reason;
        EXPECT_EQ(ReadAll(page), refuse ? "old page" : "new page");
        EXPECT_TRUE(FolderEntries(backups).empty()) << "the backup stays behind";
    }
}

// Where no new file can be made beside the page or put in its place, a
// page the user may write is written in place, its backup in the backup
// folder.
TEST(AtomicWriter, APageInAReadOnlyFolderIsWrittenInPlace) {
    const SharedTempDir shared;
    ASSERT_FALSE(shared.path().empty());
    const ChildOutput child = RunInChild(
        [&] {
            const std::string dir = shared.path() + "/site";
            const std::string page = dir + "/page.html";
            const std::string backups = shared.path() + "/state";
            if (::mkdir(dir.c_str(), 0755) != 0) {
                return std::string("no folder");
            }
            WriteAll(page, "old");
            ::chmod(dir.c_str(), 0555);
            const IoResult beside = WriteFileAtomic(page, "new");
            WriteOptions options;
            options.backupFolder = backups;
            const IoResult inPlace = WriteFileAtomic(page, "new", options);
            std::string report = beside.reason + "|" + (inPlace ? "saved" : inPlace.reason) + "|" +
                                 ReadAll(page) + "|" + std::to_string(FolderEntries(dir).size()) +
                                 "|" + std::to_string(FolderEntries(backups).size());
            ::chmod(dir.c_str(), 0755);
            return report;
        },
        true);
    ASSERT_TRUE(child.ok) << child.status << " " << child.report;
    EXPECT_EQ(child.report, "Permission denied|saved|new|1|0")
        << "without a backup folder the save says why; with one it saves";
}

TEST(AtomicWriter, APageMountedOverAnotherIsWrittenInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting needs root";
    }
    const std::string dir = MakeTempDir();
    const std::string backups = MakeTempDir() + "/backups";
    const ChildOutput child = RunInChild([&] {
        const std::string page = dir + "/page.html";
        const std::string source = dir + "/elsewhere.html";
        WriteAll(page, "underneath");
        WriteAll(source, "old");
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(source.c_str(), page.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return std::string("unsupported");
        }
        WriteOptions options;
        options.backupFolder = backups;
        const IoResult written = WriteFileAtomic(page, "new", options);
        return (written ? std::string("saved") : written.reason) + "|" + ReadAll(page) + "|" +
               ReadAll(source);
    });
    ASSERT_TRUE(child.ok) << child.status;
    if (child.report == "unsupported") {
        GTEST_SKIP() << "no mount namespace here";
    }
    EXPECT_EQ(child.report, "saved|new|new");
    EXPECT_TRUE(FolderEntries(backups).empty());
}

// A temporary file is left to a write that holds it; one whose writer
// ended goes.
TEST(AtomicWriter, LeftTemporariesGoButNotOnesInUse) {
    const std::string dir = MakeTempDir();
    for (const char* name : {".quillfen-ended1", ".quillfen-inuse1", ".quillfen-kept01",
                             ".quillfen-toolong", "page.html"}) {
        WriteAll(dir + "/" + name, "x");
    }
    const int held = ::open((dir + "/.quillfen-inuse1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    RemoveLeftTemporaries(dir, {dir + "/.quillfen-kept01"});
    ::close(held);
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{".quillfen-inuse1", ".quillfen-kept01",
                                                            ".quillfen-toolong", "page.html"}));
}

// What a page shared by a group looks like after a save by someone else.
struct Sharing {
    const char* name;
    uid_t owner;
    bool sameFile;  // rewritten in place, since the saver cannot give a new file that owner
};

// The case as the test's name shows it.
void PrintTo(const Sharing& c, std::ostream* out) {
    *out << c.name;
}

class SharedPage : public ::testing::TestWithParam<Sharing> {};

TEST_P(SharedPage, KeepsOwnerGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a page to other users needs root";
    }
    const SharedTempDir shared;
    ASSERT_FALSE(shared.path().empty());
    const std::string dir = shared.path() + "/site";
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0775), 0);
    ASSERT_EQ(::chown(dir.c_str(), kDaemon, kStaff), 0);
    const std::string page = dir + "/page.html";
    WriteAll(page, "old");
    ASSERT_EQ(::chown(page.c_str(), GetParam().owner, kStaff), 0);
    ASSERT_EQ(::chmod(page.c_str(), 0664), 0);
    const ino_t inode = StatOf(page).st_ino;

    // Saved by nobody, a member of the group.
    const ChildOutput child = RunInChild([&page] {
        const gid_t groups[] = {kStaff};
        if (::setgroups(1, groups) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) {
            return std::string("cannot become nobody");
        }
        const IoResult written = WriteFileAtomic(page, "new");
        return written ? std::string("saved") : written.reason;
    });
    ASSERT_TRUE(child.ok) << child.status;
    EXPECT_EQ(child.report, "saved");
    const struct stat after = StatOf(page);
    EXPECT_EQ(ReadAll(page), "new");
    EXPECT_EQ(after.st_uid, GetParam().owner);
    EXPECT_EQ(after.st_gid, kStaff);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(after.st_ino == inode, GetParam().sameFile);
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"page.html"});
}

INSTANTIATE_TEST_SUITE_P(Owners, SharedPage,
                         ::testing::Values(Sharing{"another_users_page", kDaemon, true},
                                           Sharing{"own_page_of_the_group", kNobody, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillfen::testing
