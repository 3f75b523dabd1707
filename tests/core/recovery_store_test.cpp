/*
 * Covers recovery files on two levels: the byte format, encoded and decoded in memory, and the
 * store that writes such files, holds them and finds those of ended runs. A run is mostly played
 * by a RecoveryStore with an identity of its own, and destroying the store ends the run. What
 * keeps a file from being offered is the hold of a living store, not the process id in its name.
 * Child processes serve where a test needs a real process end, a namespace or a resource limit,
 * which would otherwise affect the whole test program.
 */
#include "core/recovery_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;

// The mask keeps the set-id and sticky bits besides the permissions, so a comparison with 0700
// also fails if one of those is set. A path that cannot be examined gives -1, which equals no
// mode.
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
    // The child reports its bare name, and the suffix is added because FromFileName accepts only
    // names of recovery files.
    const std::optional<InstanceId> id = InstanceId::FromFileName(child.report + ".recovery");
    EXPECT_TRUE(id.has_value()) << child.report;
    return id.value_or(InstanceId{});
}

InstanceId Fake(std::int64_t pid) {
    return InstanceId{"cafe", pid, 1234};
}

RecoveryRecord Named(std::string page, std::int64_t keptAt,
                     std::optional<FileIdentity> disk = std::nullopt,
                     std::optional<PageFormat> format = std::nullopt, std::string backup = {}) {
    RecoveryRecord record;
    record.page = std::move(page);
    record.keptAt = keptAt;
    record.disk = disk;
    record.format = format;
    record.saveBackup = std::move(backup);
    return record;
}

struct Page {
    const char* name;
    RecoveryRecord record;
    std::string text;
    // GoogleTest uses this to print a parameter; without it a failure would show the raw bytes of
    // the struct.
    friend void PrintTo(const Page& p, std::ostream* out) { *out << p.name; }
};

class RecoveryFormat : public ::testing::TestWithParam<Page> {};

TEST_P(RecoveryFormat, GivesBackEveryByte) {
    const Page& page = GetParam();
    RecoveryRecord record;
    // Not empty at the start, so the case with an empty text also shows that decoding replaces
    // what the string held.
    std::string text = "left over";
    ASSERT_TRUE(DecodeRecovery(EncodeRecovery(page.record, page.text), record, text));
    EXPECT_EQ(record, page.record);
    EXPECT_EQ(text, page.text);
}

TEST_P(RecoveryFormat, RefusesEveryCutAndAnythingAdded) {
    const Page& page = GetParam();
    const std::string whole = EncodeRecovery(page.record, page.text);
    RecoveryRecord record;
    std::string text;
    // Tries every shorter length from 0 up, so a file cut off at any byte counts as damaged
    // instead of giving back part of a text.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(DecodeRecovery(whole.substr(0, size), record, text)) << "cut at " << size;
    }
    EXPECT_FALSE(DecodeRecovery(whole + "x", record, text));
}

// The header alone tells where the text is, without the text.
TEST_P(RecoveryFormat, TheHeaderIsReadWithoutTheText) {
    const Page& page = GetParam();
    const std::string whole = EncodeRecovery(page.record, page.text);
    // The text is followed by the five bytes of "\nend\n". For "being saved", 11 bytes long, the
    // header therefore ends 16 bytes before the end of the file.
    const std::size_t textAt = whole.size() - page.text.size() - 5;
    RecoveryHeader header;
    ASSERT_TRUE(DecodeRecoveryHeader(std::string_view(whole).substr(0, textAt), header));
    EXPECT_EQ(header.record, page.record);
    EXPECT_EQ(header.textAt, textAt);
    EXPECT_EQ(header.textLength, page.text.size());
}

// Path and text are preceded by their lengths, so a path may contain a line break and a text may
// contain the closing lines of the format itself. The last argument names the cases, and
// GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Pages, RecoveryFormat,
    ::testing::Values(
        Page{"unnamed_empty", Named("", 0), ""},
        Page{"named",
             Named("/pages/index.html", 1766222400, FileIdentity{2049, 77, 14, 1766222000, 5}),
             "<P>on disk</P>\r\n"},
        Page{"odd_path_and_bytes",
             Named("/pages/line\nbreak \xff.html", -1, FileIdentity{1, 2, 3, 4, 999999999}),
             "nul\0 cr\r lf\n invalid \xc3\x28 \nend\n"s},
        Page{"text_like_the_format", Named("x", 5), "\nend\ntext 3\nabc\nend\n"},
        Page{
            "chosen_encoding",
            Named("/pages/sjis.html", 7, std::nullopt, PageFormat{Encoding::ShiftJis, LineEnd::Lf}),
            "typed \xc3\xa9 \xe3\x81\x82"},
        Page{"save_under_way",
             Named("/pages/linked.html", 8, std::nullopt,
                   PageFormat{Encoding::Windows1252, LineEnd::Cr}, "/state/.quillfen-ab12cd"),
             "being saved"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecoveryFormat, RefusesOtherFiles) {
    RecoveryRecord record;
    std::string text;
    // Decoding is strict: an unknown version, a leading zero, a trailing space or a missing line
    // is enough to refuse a file. The lengths test the arithmetic too: 99999999999999999999 does
    // not fit in 64 bits, and 18446744073709551615 just fits, but adding the text's offset to it
    // would wrap around.
    for (const std::string& bytes :
         {""s, "<HTML></HTML>"s, "QUILLFEN RECOVERY 3\npage 0\n\n"s,
          "QUILLFEN RECOVERY 1\npage 99999999999999999999\n"s,
          "QUILLFEN RECOVERY 1\npage 0\n\nkept x\n"s,
          "QUILLFEN RECOVERY 1\npage 0\n\nkept 07\ndisk none\ntext 0\n\nend\n"s,
          "QUILLFEN RECOVERY 1\npage 0\n\nkept 7\ndisk 1 2 3 4 5 \ntext 0\n\nend\n"s,
          "QUILLFEN RECOVERY 2\npage 0\n\nkept 7\ndisk none\ntext 0\n\nend\n"s,
          "QUILLFEN RECOVERY 2\npage 0\n\nkept 7\ndisk none\nformat sjis lf\nbackup 0\n\n"
          "text 0\n\nend\n"s,
          "QUILLFEN RECOVERY 2\npage 0\n\nkept 7\ndisk none\nformat UTF-8 crlf \nbackup 0\n\n"
          "text 0\n\nend\n"s,
          "QUILLFEN RECOVERY 2\npage 0\n\nkept 7\ndisk none\nformat UTF-8 lf\nbackup 9\n\n"
          "text 0\n\nend\n"s,
          "QUILLFEN RECOVERY 2\npage 0\n\nkept 7\ndisk none\nformat none\nbackup 0\n\n"
          "text 18446744073709551615\n\nend\n"s}) {
        EXPECT_FALSE(DecodeRecovery(bytes, record, text)) << bytes;
    }
}

// Files of the first version hold the page's bytes and no format: they are
// still read.
TEST(RecoveryFormat, ReadsTheFirstVersion) {
    RecoveryRecord record;
    std::string text;
    ASSERT_TRUE(DecodeRecovery(
        "QUILLFEN RECOVERY 1\npage 7\n/a.html\nkept 9\ndisk 1 2 3 4 5\ntext 5\nab\ncd\nend\n",
        record, text));
    // The lengths 7 and 5 cover "/a.html" and "ab\ncd", line break included. The format stays
    // unset, as this version has no line for it.
    EXPECT_EQ(record, Named("/a.html", 9, FileIdentity{1, 2, 3, 4, 5}));
    EXPECT_EQ(text, "ab\ncd");
}

TEST(InstanceName, IsReadBackFromTheFileName) {
    const InstanceId id{"0a1b2c3d", 4242, 987654};
    EXPECT_EQ(InstanceId::FromFileName(id.Name() + ".recovery"), id);
    EXPECT_EQ(InstanceId::FromFileName(id.Name() + "-3.recovery"), id) << "a file kept aside";
    // A name ending in .damaged is refused as well, so a file set aside as damaged does not count
    // as a recovery file again.
    for (const char* other : {"0a1b2c3d-4242-987654.recovery.damaged", "0a1b2c3d-4242.recovery",
                              "-4242-987654.recovery", "a-b-c.recovery", "notes.txt"}) {
        EXPECT_FALSE(InstanceId::FromFileName(other)) << other;
    }
}

class RecoveryStoreTest : public ::testing::Test {
  protected:
    // The files another run starting now would offer.
    std::vector<std::string> SeenByTheNextRun() {
        RecoveryStore next(folder, Fake(99));
        std::vector<std::string> texts;
        // The range is a member of the returned scan, which keeps the whole scan alive until the
        // loop ends. The files are thus still held while their texts are read, and let go
        // afterwards, so a later call can find them again.
        for (const LeftBehind& file : next.FindLeftBehind().found) {
            std::string text;
            EXPECT_TRUE(next.ReadText(file, text));
            texts.push_back(text);
        }
        return texts;
    }

    std::string folder = MakeTempDir() + "/state/quillfen/recovery";
    RecoveryRecord record = Named("/pages/a.html", 100);
};

using Texts = std::vector<std::string>;

TEST_F(RecoveryStoreTest, KeepsTheTextPrivatelyAndReplacesItWhole) {
    RecoveryStore store(folder, Fake(1));
    // The first text is longer than the second, so writing over it in place would leave a tail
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
    // Set explicitly because the mode create_directories gives depends on the umask.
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
        // Going past the size limit raises SIGXFSZ, which would end the child. With the signal
        // ignored, the write fails with an error that Keep can report.
        signal(SIGXFSZ, SIG_IGN);
        // The first file fits in 512 bytes and the 4096 bytes of the second text do not. The limit
        // stays with the process, hence the child.
        const rlimit small{512, 512};
        setrlimit(RLIMIT_FSIZE, &small);
        if (store.Keep(record, std::string(4096, 'x'))) {
            return std::string("the second write succeeded");
        }
        return ReadAll(store.OwnFile());
    });
    ASSERT_TRUE(child.ok) << child.status;
    EXPECT_EQ(child.report, EncodeRecovery(record, "kept before"));
}

// Whatever the process ids say: a store that still exists holds its files.
TEST_F(RecoveryStoreTest, OnlyTheFilesOfRunsThatEndedAreFound) {
    // The identity belongs to a process that is gone, so judging by process id would wrongly give
    // these files away. The pointer lets the test end the store at a chosen moment.
    auto live = std::make_unique<RecoveryStore>(folder, EndedRun());
    ASSERT_TRUE(live->Keep(Named("/a.html", 1), "still typed in"));
    ASSERT_TRUE(live->KeepAside(Named("/c.html", 2), "kept aside"));
    {
        RecoveryStore gone(folder, Fake(2));
        ASSERT_TRUE(gone.Keep(Named("", 3), "left behind"));
    }
    EXPECT_EQ(SeenByTheNextRun(), Texts{"left behind"});
    live.reset();
    // The expected order follows the kept times 1, 2 and 3.
    EXPECT_EQ(SeenByTheNextRun(), (Texts{"still typed in", "kept aside", "left behind"}));
}

// A child in a PID namespace of its own (as a sandboxed start is) keeps a
// file: its process id means nothing here, and while it runs the file is
// not left behind; once it has ended, the file is.
TEST_F(RecoveryStoreTest, ARunInAnotherPidNamespaceKeepsItsFile) {
    // The ready pipe brings the sandboxed run's answer to the test, and the hold pipe keeps that
    // run alive until the test closes its writing end.
    int ready[2];
    int hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A copy of the writing end left open here would pass to the inner process, whose read on
        // the hold pipe would then never end.
        close(hold[1]);
        close(ready[0]);
        // As `unshare --pid --fork` does: the next child is process 1 of a
        // new namespace.
        if (unshare(CLONE_NEWPID) != 0) {
            _exit(3);
        }
        // unshare leaves the caller in its old namespace and only children made afterwards enter
        // the new one, so a second fork is needed.
        const pid_t inside = fork();
        if (inside == 0) {
            RecoveryStore store(folder, InstanceId::Current());
            const bool kept =
                static_cast<bool>(store.Keep(Named("/ns.html", 4), "typed in the sandbox"));
            const char answer = kept && getpid() == 1 ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            char wait = 0;
            (void)!read(hold[0], &wait, 1);
            // _exit runs no destructors, so the store cannot tidy up and only the kernel's closing
            // of its descriptors lets go of the file.
            _exit(0);
        }
        int status = 0;
        // Waits for the inner process, so once the test has waited for the outer one, both are
        // gone.
        waitpid(inside, &status, 0);
        _exit(WIFSIGNALED(status) ? 9 : 0);
    }
    // Unless the test closes its own writing end, the read below would block for good when the
    // child exits without an answer.
    close(ready[1]);
    close(hold[0]);
    char answer = 0;
    const ssize_t got = read(ready[0], &answer, 1);
    close(ready[0]);
    if (got != 1) {
        waitpid(child, nullptr, 0);
        GTEST_SKIP() << "no PID namespace can be made here";
    }
    ASSERT_EQ(answer, 'y');
    EXPECT_EQ(SeenByTheNextRun(), Texts{}) << "taken from a run that still goes";

    // The run in the sandbox ends without a word, as after kill -9.
    close(hold[1]);
    int status = 0;
    // The scan must come after this wait, or the file might still be held.
    waitpid(child, &status, 0);
    EXPECT_EQ(SeenByTheNextRun(), Texts{"typed in the sandbox"});
}

TEST_F(RecoveryStoreTest, DamagedFilesAreRefusedAndKeptAside) {
    std::string file;
    {
        RecoveryStore gone(folder, EndedRun());
        ASSERT_TRUE(gone.Keep(record, "a long text that was cut off"));
        file = gone.OwnFile();
    }
    const std::string whole = ReadAll(file);
    // Ten bytes take away the five of the ending and the last five of the text.
    const std::string cut = whole.substr(0, whole.size() - 10);
    WriteAll(file, cut);

    RecoveryStore next(folder, Fake(3));
    RecoveryStore::Scan scan = next.FindLeftBehind();
    EXPECT_TRUE(scan.found.empty());
    ASSERT_EQ(scan.damaged.size(), 1u);
    EXPECT_EQ(scan.damaged[0].file, file);
    EXPECT_EQ(ReadAll(scan.damaged[0].keptAs), cut) << "kept as it was";
    EXPECT_FALSE(Exists(file));

    scan = next.FindLeftBehind();
    EXPECT_TRUE(scan.found.empty() && scan.damaged.empty()) << "reported once";
}

TEST_F(RecoveryStoreTest, ARunThatFoundAFileHoldsItAndClaimsIt) {
    {
        RecoveryStore gone(folder, EndedRun());
        ASSERT_TRUE(gone.Keep(record, "left behind"));
    }
    RecoveryStore first(folder, Fake(3));
    RecoveryStore second(folder, Fake(4));
    RecoveryStore::Scan seenByFirst = first.FindLeftBehind();
    ASSERT_EQ(seenByFirst.found.size(), 1u);
    EXPECT_TRUE(second.FindLeftBehind().found.empty()) << "another run offers it meanwhile";

    ASSERT_TRUE(first.Claim(seenByFirst.found[0]));
    // Drops the hold that came with the scan, so what keeps the second run away below is the claim
    // alone.
    seenByFirst = {};
    EXPECT_EQ(ReadAll(first.OwnFile()), EncodeRecovery(record, "left behind"));
    EXPECT_TRUE(second.FindLeftBehind().found.empty()) << "the claimed file stays locked";
}

// The temporary files of writes that ended go at the next start; one that a
// running write holds, and a backup a file left behind names, stay.
TEST_F(RecoveryStoreTest, TheNextStartRemovesTheTemporaryFilesOfEndedRuns) {
    {
        RecoveryStore gone(folder, EndedRun());
        ASSERT_TRUE(
            gone.Keep(Named("/a.html", 1, std::nullopt, std::nullopt, folder + "/.quillfen-backup"),
                      "being saved"));
    }
    for (const char* name :
         {".quillfen-a1b2c3", ".quillfen-zz99zz", ".quillfen-backup", ".quillfen-notes.txt"}) {
        WriteAll(folder + "/" + name, std::string(1000, 'x'));
    }
    // flock belongs to the open file and not to the process, so a lock taken here also stops the
    // store in this same process.
    const UniqueFd writing(open((folder + "/.quillfen-zz99zz").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(writing.get(), LOCK_EX), 0);
    ASSERT_EQ(SeenByTheNextRun(), Texts{"being saved"});
    EXPECT_FALSE(Exists(folder + "/.quillfen-a1b2c3"));
    EXPECT_TRUE(Exists(folder + "/.quillfen-zz99zz")) << "a running write's";
    EXPECT_TRUE(Exists(folder + "/.quillfen-notes.txt")) << "not one of the writer's names";
}

// A sparse file that says it holds 3 GB of text: in 1 GB of address space,
// asking about it must not read the text.
TEST_F(RecoveryStoreTest, AskingNeedsOnlyTheHeader) {
    std::filesystem::create_directories(folder);
    // Lends only its file name. It writes nothing and so holds nothing, and the scan can find the
    // file while this store exists.
    RecoveryStore gone(folder, Fake(5));
    const std::uint64_t huge = 3ull << 30;
    const std::string header =
        "QUILLFEN RECOVERY 2\npage 0\n\nkept 1\ndisk none\nformat none\n"
        "backup 0\n\ntext " +
        std::to_string(huge) + "\n";
    {
        const UniqueFd fd(open(gone.OwnFile().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_TRUE(fd);
        ASSERT_EQ(pwrite(fd.get(), header.data(), header.size(), 0),
                  static_cast<ssize_t>(header.size()));
        // Writing the ending 3221225472 bytes past the header leaves a hole that reads as zeros.
        // The lengths add up, yet the disk stores next to nothing.
        ASSERT_EQ(pwrite(fd.get(), "\nend\n", 5, static_cast<off_t>(header.size() + huge)), 5);
    }
    if (kSanitizedMemory) {
        GTEST_SKIP() << "the sanitizers' allocator ends the process where malloc would fail";
    }
    const ChildOutput child = RunInChild([&] {
        const rlimit gigabyte{1ull << 30, 1ull << 30};
        // Reading the text would need three times this address space, so the length can be
        // reported only if the scan leaves the text alone.
        setrlimit(RLIMIT_AS, &gigabyte);
        RecoveryStore next(folder, Fake(6));
        const RecoveryStore::Scan scan = next.FindLeftBehind();
        return scan.found.size() == 1 ? std::to_string(scan.found[0].textLength)
                                      : std::string("not found");
    });
    ASSERT_TRUE(child.ok) << child.status;
    EXPECT_EQ(child.report, std::to_string(huge));
}

TEST(RecoveryStoreWithoutAFolder, KeepsNothingAndSaysWhy) {
    RecoveryStore store("", InstanceId{"cafe", 1, 1});
    const IoResult kept = store.Keep(Named("/a.html", 1), "text");
    EXPECT_FALSE(kept);
    EXPECT_NE(kept.reason.find("HOME"), std::string::npos) << kept.reason;
    EXPECT_FALSE(store.KeepAside(Named("/a.html", 1), "text"));
    EXPECT_TRUE(store.FindLeftBehind().found.empty());
    // With nothing kept and no folder, this only has to return without trouble.
    store.Discard();
}

}  // namespace
}  // namespace quillfen::testing
