// A save that fails must leave the old file exactly as it was, keep the
// document marked modified and tell the user why.

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "reliability/probe_process.h"
#include "reliability/save_scenario.h"
#include "support/child_process.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// What every failed save must show: aborted, still modified, and exactly one
// message naming the file and the system's reason.
void ExpectFailedSave(const SaveReport& report, const std::string& path,
                      const std::string& reasonPart = "") {
    EXPECT_TRUE(report.aborted) << "SaveAborted";
    EXPECT_FALSE(report.documentSaved) << "the document must still count as modified";
    ASSERT_EQ(report.messages.size(), 1u) << "the user must be told, once";
    const std::string head = "Quillfen|Cannot save " + path + ": ";
    EXPECT_TRUE(report.messages[0].starts_with(head)) << report.messages[0];
    EXPECT_GT(report.messages[0].size(), head.size()) << "the reason is missing";
    if (!reasonPart.empty()) {
        EXPECT_NE(report.messages[0].find(reasonPart), std::string::npos) << report.messages[0];
    }
}

class SaveFaultTest : public ::testing::Test {
  protected:
    // A folder holding page.html with the old content.
    void MakePage(std::size_t oldSize = 10000) {
        ASSERT_FALSE(shared.path().empty()) << "cannot make a folder every user can reach";
        dir = shared.path() + "/site";
        ASSERT_TRUE(fs::create_directory(dir));
        path = dir + "/page.html";
        old = OldPage(oldSize);
        WriteAll(path, old);
    }
    // Nobody owns the folder and the page, so only the modes stand in the way.
    void GiveToNobody() {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(dir.c_str(), kNobody, kNoGroup), 0);
            ASSERT_EQ(chown(path.c_str(), kNobody, kNoGroup), 0);
        }
    }
    SaveReport SaveAsNobody(const std::string& target) {
        const ChildOutput child =
            RunInChild([&target] { return SaveModifiedPage(target, NewPage(5000)); }, true);
        EXPECT_TRUE(child.ok) << "the unprivileged child failed, status " << child.status;
        return ReadReport(child.report);
    }
    void ExpectOldPageKept(const std::vector<std::string>& entriesBefore) {
        EXPECT_TRUE(ReadAll(path) == old) << "the old file changed";
        EXPECT_EQ(FolderEntries(dir), entriesBefore) << "no stray file may be left in the folder";
    }
    SharedTempDir shared;
    std::string dir;
    std::string path;
    std::string old;
};

std::string AsanOptions() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return options != nullptr ? options : "";
}

constexpr std::size_t kProbePage = 256 * 1024;

// The probe's save of kProbePage bytes with a disk that fills up after
// `room` bytes; what the probe reported.
SaveReport SaveOnAFillingDisk(const std::string& path, long long room) {
    ProbeProcess probe(path, kProbePage,
                       {{"LD_PRELOAD", QUILLFEN_ENOSPC_SHIM},
                        {"QUILLFEN_ENOSPC_AFTER", std::to_string(room)},
                        // A shared sanitizer runtime must accept the shim before it.
                        {"ASAN_OPTIONS", AsanOptions() + ":verify_asan_link_order=0"}});
    EXPECT_TRUE(probe.started());
    int status = 0;
    const std::string output = probe.Finish(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    return ReadReport(output);
}

// The disk fills up after that many bytes of the new file have gone out.
class DiskFullTest : public SaveFaultTest, public ::testing::WithParamInterface<long long> {};

TEST_P(DiskFullTest, KeepsTheOldFile) {
    MakePage();
    const auto before = FolderEntries(dir);
    ExpectFailedSave(SaveOnAFillingDisk(path, GetParam()), path, "No space left on device");
    ExpectOldPageKept(before);
}

// The preloaded fault stays out of the way of a save that fits.
TEST_F(SaveFaultTest, ASaveThatFitsOnTheDiskSucceeds) {
    MakePage();
    const SaveReport report = SaveOnAFillingDisk(path, kProbePage);
    EXPECT_FALSE(report.aborted);
    EXPECT_TRUE(report.documentSaved);
    EXPECT_TRUE(report.messages.empty());
    EXPECT_TRUE(ReadAll(path) == NewPage(kProbePage));
}

INSTANTIATE_TEST_SUITE_P(AfterBytes, DiskFullTest,
                         ::testing::Values(0, 1, 4095, 4096, 65537, kProbePage - 100,
                                           kProbePage - 1));

TEST_F(SaveFaultTest, ASmallFullFileSystemKeepsTheOldFile) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "mounting a file system needs root";
    }
    const std::string mountPoint = MakeTempDir();
    // The mount lives in the child's own mount namespace, so the child checks
    // the file itself before the namespace goes away.
    const ChildOutput child = RunInChild([&mountPoint] {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=1m") != 0) {
            return std::string("unsupported=1\n");
        }
        const std::string page = mountPoint + "/page.html";
        const std::string oldPage = OldPage(400 * 1024);
        WriteAll(page, oldPage);
        std::string report = SaveModifiedPage(page, NewPage(900 * 1024));
        report += "kept=" + std::to_string(ReadAll(page) == oldPage) + "\n";
        report += "entries=" + std::to_string(FolderEntries(mountPoint).size()) + "\n";
        return report;
    });
    ASSERT_TRUE(child.ok) << child.report;
    const SaveReport report = ReadReport(child.report);
    if (report.extra.contains("unsupported")) {
        GTEST_SKIP() << "cannot mount a tmpfs here; the preloaded fault covers a full disk";
    }
    ExpectFailedSave(report, mountPoint + "/page.html", "No space left on device");
    EXPECT_EQ(report.extra.at("kept"), "1") << "the old file changed";
    EXPECT_EQ(report.extra.at("entries"), "1") << "no stray file may be left";
}

// The unprivileged cases below fail for the reason they name, not because the
// user could not reach the folder at all.
TEST_F(SaveFaultTest, NobodySavesIntoItsOwnFolder) {
    MakePage();
    GiveToNobody();
    const SaveReport report = SaveAsNobody(path);
    EXPECT_FALSE(report.aborted);
    EXPECT_TRUE(report.documentSaved);
    EXPECT_TRUE(report.messages.empty());
    EXPECT_TRUE(ReadAll(path) == NewPage(5000));
}

TEST_F(SaveFaultTest, AReadOnlyFileIsNotReplaced) {
    MakePage();
    GiveToNobody();
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const auto before = FolderEntries(dir);
    ExpectFailedSave(SaveAsNobody(path), path, "is not writable");
    ExpectOldPageKept(before);
    EXPECT_EQ(ModeOf(path), 0444u);
}

TEST_F(SaveFaultTest, ANewFileInAReadOnlyFolderIsNotCreated) {
    MakePage();
    GiveToNobody();
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    const auto before = FolderEntries(dir);
    const std::string fresh = dir + "/fresh.html";
    ExpectFailedSave(SaveAsNobody(fresh), fresh, "Permission denied");
    ExpectOldPageKept(before);
}

TEST_F(SaveFaultTest, AMissingFolderIsNotCreated) {
    MakePage();
    const auto before = FolderEntries(dir);
    const std::string target = dir + "/missing/page.html";
    ExpectFailedSave(ReadReport(SaveModifiedPage(target, NewPage(5000))), target,
                     "No such file or directory");
    ExpectOldPageKept(before);
}

TEST_F(SaveFaultTest, AFolderTheUserMayNotEnterIsRefused) {
    MakePage();
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
    const auto before = FolderEntries(dir);
    ExpectFailedSave(SaveAsNobody(path), path, "Permission denied");
    ExpectOldPageKept(before);
    EXPECT_EQ(ModeOf(path), 0600u);
}

// A page reached through a symbolic link is saved into the file it points
// at; the link stays a link.
TEST_F(SaveFaultTest, ASaveThroughASymbolicLinkKeepsTheLink) {
    MakePage();
    const std::string link = dir + "/link.html";
    ASSERT_EQ(symlink("page.html", link.c_str()), 0);
    const SaveReport report = ReadReport(SaveModifiedPage(link, NewPage(5000)));
    EXPECT_FALSE(report.aborted);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(ReadAll(path) == NewPage(5000)) << "the file the link points at is not saved";
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"link.html", "page.html"}));
}

}  // namespace
}  // namespace quillfen::testing
