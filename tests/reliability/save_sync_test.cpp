// A save is on the disk before it is reported: the new bytes are synced
// before they take the page's name, and the folder after, so that a power
// cut cannot leave an empty or an old page behind a "saved".

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "reliability/probe_process.h"
#include "reliability/save_scenario.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// The calls the save made, as the preloaded log wrote them; the report of
// the save in `report`.
std::vector<std::string> SaveAndLog(const std::string& page, SaveReport& report) {
    const std::string log = MakeTempDir() + "/sync.log";
    const char* asan = std::getenv("ASAN_OPTIONS");
    ProbeProcess probe(
        page, 5000,
        {{"LD_PRELOAD", QUILLFEN_SYNC_LOG_SHIM},
         {"QUILLFEN_SYNC_LOG", log},
         // A shared sanitizer runtime must accept the shim before it.
         {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}});
    EXPECT_TRUE(probe.started());
    int status = 0;
    report = ReadReport(probe.Finish(status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> calls;
    std::istringstream lines(ReadAll(log));
    for (std::string line; std::getline(lines, line);) {
        calls.push_back(line);
    }
    return calls;
}

// The old page is held open across the rename and let go last: the rename
// does not wait for its blocks to be freed, which happens once the save is
// on the disk.
TEST(SavedPage, IsSyncedThenRenamedThenItsFolderSyncedThenTheOldOneLetGo) {
    const std::string dir = MakeTempDir();
    const std::string page = dir + "/page.html";
    WriteAll(page, OldPage(1000));
    SaveReport report;
    const std::vector<std::string> calls = SaveAndLog(page, report);
    ASSERT_FALSE(report.aborted);
    ASSERT_EQ(calls.size(), 4u) << ::testing::PrintToString(calls);
    const std::string renamed = calls[1];
    ASSERT_TRUE(renamed.starts_with("rename " + dir + "/") && renamed.ends_with(" " + page))
        << renamed;
    const std::string temporary = renamed.substr(7, renamed.size() - 8 - page.size());
    EXPECT_EQ(calls[0], "fsync " + temporary) << "the new bytes are not synced before the rename";
    EXPECT_EQ(calls[2], "fsync " + dir) << "the folder is not synced after the rename";
    EXPECT_EQ(calls[3], "close " + page + " (deleted)")
        << "the old page is not let go after the folder is synced";
    EXPECT_TRUE(ReadAll(page) == NewPage(5000));
}

// In place: the backup is on the disk before the page is overwritten, and
// the page before the backup goes; nothing is renamed, and only the backup
// is let go.
TEST(SavedPage, WrittenInPlaceIsSyncedAfterItsBackup) {
    const std::string dir = MakeTempDir();
    const std::string page = dir + "/page.html";
    WriteAll(page, OldPage(1000));
    ASSERT_EQ(::link(page.c_str(), (dir + "/second.html").c_str()), 0);
    SaveReport report;
    const std::vector<std::string> calls = SaveAndLog(page, report);
    ASSERT_FALSE(report.aborted);
    ASSERT_EQ(calls.size(), 5u) << ::testing::PrintToString(calls);
    EXPECT_TRUE(calls[0].starts_with("fsync " + dir + "/") && calls[0] != "fsync " + page)
        << "the backup first: " << calls[0];
    EXPECT_EQ(calls[1], "fsync " + dir);
    EXPECT_EQ(calls[2], "fsync " + page);
    EXPECT_EQ(calls[3], "fsync " + dir);
    EXPECT_EQ(calls[4], "close " + calls[0].substr(6) + " (deleted)");
    EXPECT_TRUE(ReadAll(dir + "/second.html") == NewPage(5000));
}

}  // namespace
}  // namespace quillfen::testing
