#include "core/atomic_writer.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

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
