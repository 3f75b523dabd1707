/*
 * Checks the files that keep unsaved text between runs, from their byte format up to their
 * handling by several runs at once. EncodeRecovery and DecodeRecovery turn a record and a text
 * into one file and back, refusing anything that is not whole. An InstanceId names a run by boot,
 * process id and start, and that name becomes the file name, so runs sharing a folder do not write
 * over each other. A later run scans with FindLeftBehind, passing a function that tells which runs
 * still go on, and takes a text over with Claim.
 */
#include "core/recovery_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/child_process.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;

// Gives -1 for a missing path, so that it cannot pass for a file with no rights at all.
int ModeOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// A run of the program that has ended: a child process that named itself
// and exited.
InstanceId EndedRun() {
    const ChildOutput child = RunInChild([] { return InstanceId::Current().Name(); });
    EXPECT_TRUE(child.ok);
    // The ending is added because FromFileName reads whole file names, while the child reports the
    // bare name.
    const std::optional<InstanceId> id = InstanceId::FromFileName(child.report + ".recovery");
    EXPECT_TRUE(id.has_value()) << child.report;
    return id.value_or(InstanceId{});
}

// Differs from other fakes in the process id alone, so equal numbers mean the same run and
// different ones get different files.
InstanceId Fake(std::int64_t pid) {
    return InstanceId{"cafe", pid, 1234};
}

struct Page {
    const char* name;
    RecoveryRecord record;
    std::string text;
    // GoogleTest finds this by the type of its argument and prints the short name in place of the
    // struct's raw bytes.
    friend void PrintTo(const Page& p, std::ostream* out) { *out << p.name; }
};

class RecoveryFormat : public ::testing::TestWithParam<Page> {};

TEST_P(RecoveryFormat, GivesBackEveryByte) {
    const Page& page = GetParam();
    RecoveryRecord record;
    // Filled beforehand, so a decoder that appended to the text or left it alone would be caught.
    std::string text = "left over";
    ASSERT_TRUE(DecodeRecovery(EncodeRecovery(page.record, page.text), record, text));
    EXPECT_EQ(record.page, page.record.page);
    EXPECT_EQ(record.keptAt, page.record.keptAt);
    EXPECT_EQ(record.disk, page.record.disk);
    EXPECT_EQ(text, page.text);
}

// Tries each length from 0 to one byte short of the whole. A file cut off at any point by a crash
// or a full disk must not be offered as if it were complete.
TEST_P(RecoveryFormat, RefusesEveryCutAndAnythingAdded) {
    const Page& page = GetParam();
    const std::string whole = EncodeRecovery(page.record, page.text);
    RecoveryRecord record;
    std::string text;
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(DecodeRecovery(whole.substr(0, size), record, text)) << "cut at " << size;
    }
    EXPECT_FALSE(DecodeRecovery(whole + "x", record, text));
}

// Both tests above run for all four pages. The last text repeats the format's own lines, so a
// reader that searched for the end mark instead of going by the stored length would stop too
// early. The s suffix keeps the bytes after the NUL in the third one.
INSTANTIATE_TEST_SUITE_P(
    Pages, RecoveryFormat,
    ::testing::Values(
        Page{"unnamed_empty", {"", 0, std::nullopt}, ""},
        Page{"named",
             {"/pages/index.html", 1766222400, FileIdentity{2049, 77, 14, 1766222000, 5}},
             "<P>on disk</P>\r\n"},
        Page{"odd_path_and_bytes",
             {"/pages/line\nbreak \xff.html", -1, FileIdentity{1, 2, 3, 4, 999999999}},
             "nul\0 cr\r lf\n invalid \xc3\x28 \nend\n"s},
        Page{"text_like_the_format", {"x", 5, std::nullopt}, "\nend\ntext 3\nabc\nend\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecoveryFormat, RefusesOtherFiles) {
    RecoveryRecord record;
    std::string text;
    // Beyond foreign text and another version number, these hold a length too big for 64 bits, a
    // word where a number belongs, a number with a leading zero and a stray space after the last
    // field. A value thus has one accepted spelling, and near misses count as damage.
    for (const std::string& bytes :
         {""s, "<HTML></HTML>"s, "QUILLFEN RECOVERY 2\npage 0\n\n"s,
          "QUILLFEN RECOVERY 1\npage 99999999999999999999\n"s,
          "QUILLFEN RECOVERY 1\npage 0\n\nkept x\n"s,
          "QUILLFEN RECOVERY 1\npage 0\n\nkept 07\ndisk none\ntext 0\n\nend\n"s,
          "QUILLFEN RECOVERY 1\npage 0\n\nkept 7\ndisk 1 2 3 4 5 \ntext 0\n\nend\n"s}) {
        EXPECT_FALSE(DecodeRecovery(bytes, record, text)) << bytes;
    }
}

TEST(InstanceName, IsReadBackFromTheFileName) {
    const InstanceId id{"0a1b2c3d", 4242, 987654};
    EXPECT_EQ(InstanceId::FromFileName(id.Name() + ".recovery"), id);
    EXPECT_EQ(InstanceId::FromFileName(id.Name() + "-3.recovery"), id) << "a file kept aside";
    // The first has the ending given to damaged files, which keeps them out of later scans. The
    // others lack a part, have an empty one, hold letters where numbers belong, or are no recovery
    // file at all.
    for (const char* other : {"0a1b2c3d-4242-987654.recovery.damaged", "0a1b2c3d-4242.recovery",
                              "-4242-987654.recovery", "a-b-c.recovery", "notes.txt"}) {
        EXPECT_FALSE(InstanceId::FromFileName(other)) << other;
    }
}

TEST(InstanceRunning, TellsThisRunFromEndedAndReusedOnes) {
    // A process id alone proves little, as the system hands it out again. The start and the boot
    // are therefore changed one at a time while the id stays that of a living process.
    const InstanceId self = InstanceId::Current();
    EXPECT_TRUE(InstanceRunning(self));
    EXPECT_FALSE(InstanceRunning(EndedRun()));
    InstanceId reused = self;
    ++reused.started;
    EXPECT_FALSE(InstanceRunning(reused)) << "the same process id, started at another time";
    InstanceId otherBoot = self;
    otherBoot.boot = "ffffffff";
    EXPECT_FALSE(InstanceRunning(otherBoot)) << "a run before the last restart";
}

class RecoveryStoreTest : public ::testing::Test {
  protected:
    // None of these folders exists below the temporary one, so the first Keep has to create them
    // all.
    std::string folder = MakeTempDir() + "/state/quillfen/recovery";
    RecoveryRecord record{"/pages/a.html", 100, std::nullopt};
};

TEST_F(RecoveryStoreTest, KeepsTheTextPrivatelyAndReplacesItWhole) {
    RecoveryStore store(folder, Fake(1));
    // The first text is the longer one, so writing the second over it in place would leave a tail
    // that the comparison below would catch.
    ASSERT_TRUE(store.Keep(record, "first version, a little longer"));
    ASSERT_TRUE(store.Keep(record, "second"));
    EXPECT_EQ(ModeOf(folder), 0700);
    EXPECT_EQ(ModeOf(store.OwnFile()), 0600);
    EXPECT_EQ(ReadAll(store.OwnFile()), EncodeRecovery(record, "second"));
    // Nothing else in the folder: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    store.Discard();
    EXPECT_FALSE(Exists(store.OwnFile()));
}

TEST_F(RecoveryStoreTest, MakesAnExistingFolderPrivateAndRefusesAFile) {
    std::filesystem::create_directories(folder);
    // Set explicitly, because the mode of a newly created folder depends on the umask.
    chmod(folder.c_str(), 0755);
    RecoveryStore store(folder, Fake(1));
    ASSERT_TRUE(store.Keep(record, "text"));
    EXPECT_EQ(ModeOf(folder), 0700);

    const std::string notAFolder = MakeTempDir() + "/recovery";
    WriteAll(notAFolder, "a file");
    RecoveryStore refused(notAFolder, Fake(1));
    EXPECT_FALSE(refused.Keep(record, "text"));
    EXPECT_EQ(ReadAll(notAFolder), "a file");
}

TEST_F(RecoveryStoreTest, AFailedWriteLeavesTheLastTextWhole) {
    // In a child whose files may not grow past a few hundred bytes, as on a
    // full disk.
    const ChildOutput child = RunInChild([&] {
        RecoveryStore store(folder, Fake(1));
        if (!store.Keep(record, "kept before")) {
            return std::string("the first write failed");
        }
        // Growing a file past the limit sends this signal, which by default ends the process. When
        // it is ignored the write fails with an error instead, and Keep can report it.
        signal(SIGXFSZ, SIG_IGN);
        // The first file is small enough to fit in 512 bytes, while the text of 4096 below is not.
        // The limit holds for the whole process, which is why this runs in a child.
        const rlimit small{512, 512};
        setrlimit(RLIMIT_FSIZE, &small);
        if (store.Keep(record, std::string(4096, 'x'))) {
            return std::string("the second write succeeded");
        }
        // The file is read after the failed write, so the report shows what a later run would
        // find.
        return ReadAll(store.OwnFile());
    });
    ASSERT_TRUE(child.ok) << child.status;
    EXPECT_EQ(child.report, EncodeRecovery(record, "kept before"));
}

TEST_F(RecoveryStoreTest, RunsKeepTheirOwnFilesAndFindOnlyThoseOfEndedRuns) {
    const InstanceId ended = EndedRun();
    RecoveryStore first(folder, InstanceId::Current());
    RecoveryStore second(folder, Fake(2));
    RecoveryStore gone(folder, ended);
    ASSERT_TRUE(first.Keep({"/a.html", 1, std::nullopt}, "mine"));
    ASSERT_TRUE(second.Keep({"/b.html", 2, std::nullopt}, "theirs"));
    ASSERT_TRUE(gone.Keep({"", 3, std::nullopt}, "left behind"));
    // Makes a second file for the same run beside its own, which the Keep before it has already
    // filled.
    ASSERT_TRUE(gone.KeepAside({"/c.html", 4, std::nullopt}, "kept aside"));
    EXPECT_NE(first.OwnFile(), second.OwnFile());

    // As seen by another run: the fake second run counts as still going.
    RecoveryStore next(folder, Fake(3));
    // The fake run has no process behind it and has to be named here, while the first store
    // belongs to this very process and InstanceRunning recognises it.
    const RecoveryStore::Scan scan = next.FindLeftBehind(
        [&](const InstanceId& id) { return id == Fake(2) || InstanceRunning(id); });
    // Of the four files, the two of runs that still go on are left out.
    ASSERT_EQ(scan.found.size(), 2u);
    EXPECT_EQ(scan.found[0].text, "left behind");
    EXPECT_EQ(scan.found[0].record.page, "");
    EXPECT_EQ(scan.found[1].text, "kept aside");
    EXPECT_EQ(scan.found[1].record.page, "/c.html");
    EXPECT_TRUE(scan.damaged.empty());
}

TEST_F(RecoveryStoreTest, DamagedFilesAreRefusedAndKeptAside) {
    const InstanceId ended = EndedRun();
    RecoveryStore gone(folder, ended);
    ASSERT_TRUE(gone.Keep(record, "a long text that was cut off"));
    const std::string whole = ReadAll(gone.OwnFile());
    // Ten bytes short is one of the cuts the decoder refuses, while the file name still names an
    // ended run, so the scan does look at it.
    const std::string cut = whole.substr(0, whole.size() - 10);
    WriteAll(gone.OwnFile(), cut);

    RecoveryStore next(folder, Fake(3));
    const auto running = [](const InstanceId& id) { return InstanceRunning(id); };
    RecoveryStore::Scan scan = next.FindLeftBehind(running);
    EXPECT_TRUE(scan.found.empty());
    ASSERT_EQ(scan.damaged.size(), 1u);
    EXPECT_EQ(scan.damaged[0].file, gone.OwnFile());
    EXPECT_EQ(ReadAll(scan.damaged[0].keptAs), cut) << "kept as it was";
    EXPECT_FALSE(Exists(gone.OwnFile()));

    // The damaged file now has another name, so the second scan passes it by and the user is not
    // told again at each start.
    scan = next.FindLeftBehind(running);
    EXPECT_TRUE(scan.found.empty() && scan.damaged.empty()) << "reported once";
}

TEST_F(RecoveryStoreTest, OnlyOneRunClaimsAFileLeftBehind) {
    RecoveryStore gone(folder, EndedRun());
    ASSERT_TRUE(gone.Keep(record, "left behind"));
    RecoveryStore first(folder, Fake(3));
    RecoveryStore second(folder, Fake(4));
    const auto running = [](const InstanceId& id) { return InstanceRunning(id); };
    // Both scans are made before either claim, as when two runs start at the same moment and are
    // shown the same file.
    const RecoveryStore::Scan seenByFirst = first.FindLeftBehind(running);
    const RecoveryStore::Scan seenBySecond = second.FindLeftBehind(running);
    ASSERT_EQ(seenByFirst.found.size(), 1u);
    ASSERT_EQ(seenBySecond.found.size(), 1u);

    EXPECT_TRUE(first.Claim(seenByFirst.found[0]));
    // What a scan found may be gone by the time it is claimed, so the result of Claim decides who
    // owns the text and not the scan.
    EXPECT_FALSE(second.Claim(seenBySecond.found[0]));
    EXPECT_EQ(ReadAll(first.OwnFile()), EncodeRecovery(record, "left behind"));
}

// An empty folder name means there is nowhere to keep anything. Writing fails with a reason that
// mentions HOME, and a scan finds nothing.
TEST(RecoveryStoreWithoutAFolder, KeepsNothingAndSaysWhy) {
    RecoveryStore store("", InstanceId{"cafe", 1, 1});
    const IoResult kept = store.Keep({"/a.html", 1, std::nullopt}, "text");
    EXPECT_FALSE(kept);
    EXPECT_NE(kept.reason.find("HOME"), std::string::npos) << kept.reason;
    EXPECT_FALSE(store.KeepAside({"/a.html", 1, std::nullopt}, "text"));
    EXPECT_TRUE(store.FindLeftBehind([](const InstanceId&) { return false; }).found.empty());
    // Has to return quietly even though no file was ever written.
    store.Discard();
}

}  // namespace
}  // namespace quillfen::testing
