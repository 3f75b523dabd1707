#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "session/document_session_fixture.h"
#include "support/child_process.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;

// The mask drops the file type and keeps the permission bits: 0100646 becomes 0646. If stat fails,
// the failure is recorded and the zeroed structure gives 0.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(DocumentSessionTest, OpenThenSaveGivesBackTheSameBytes) {
    const std::string bytes =
        "<TITLE>t\xe9st</TITLE>\xff\xfe\xc3\x28 nul:\0:cr\rlf\ncrlf\r\nend\r"s;
    const std::string path = FileWith("odd.html", bytes);
    const std::string copy = MakeTempDir() + "/copy.html";
    prompts.ChooseFile(path);
    // Its NUL makes it no text file: opened all the same.
    prompts.AnswerYes();
    session.OpenDocument();
    ASSERT_EQ(buffer.PageBytes(), bytes);

    session.SaveDocument(false);
    prompts.ChooseFile(copy);
    session.SaveDocument(true);

    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(ReadAll(copy), bytes);
    EXPECT_TRUE(prompts.Exhausted());
    EXPECT_EQ(prompts.shown().size(), 3u) << "the question, the two dialogs and no failure";
}

TEST_F(DocumentSessionTest, SaveKeepsTheFilePermissions) {
    // Under the common umask of 022 a newly created file gets 0644, which is none of these modes,
    // so a save that replaces the file without carrying its mode over is noticed.
    for (const mode_t mode : {0600, 0640, 0664}) {
        const std::string path = FileWith("page.html", "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        session.CurrentFileName = path;
        buffer.SetText("new");
        session.SaveDocument(false);
        EXPECT_EQ(ReadAll(path), "new");
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    }
}

// A folder that an unprivileged user may enter but not write in, holding a
// file that user may write: only a save that replaces the file in place could
// succeed there, and such a save would destroy the old file on a crash.
class ReadOnlyFolder {
  public:
    // The file is written before the folder is closed, as mode 0555 would refuse it to an ordinary
    // user. If no folder can be made, dir_ stays empty, which both the test and the destructor
    // check.
    ReadOnlyFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "quillfen-ro-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a folder under the temporary directory";
            return;
        }
        dir_ = pattern;
        file_ = dir_ + "/page.html";
        WriteAll(file_, "old content\r\n");
        EXPECT_EQ(chmod(file_.c_str(), 0646), 0);
        EXPECT_EQ(chmod(dir_.c_str(), 0555), 0);
    }
    ~ReadOnlyFolder() {
        if (!dir_.empty()) {
            // Deleting a file needs write permission on its folder, so the folder is opened again
            // before the removal.
            chmod(dir_.c_str(), 0755);
            std::filesystem::remove_all(dir_);
        }
    }
    const std::string& dir() const { return dir_; }
    const std::string& file() const { return file_; }

  private:
    std::string dir_;
    std::string file_;
};

// Runs the save in a child process that has given up root (when it had it),
// and returns what the child saw: SaveAborted and every message it was shown.
std::string SaveAsUnprivilegedUser(const std::string& path) {
    const ChildOutput child = RunInChild(
        [&path] {
            TextBuffer buffer;
            Settings settings;
            settings.UpAddrChk = 0;
            TitleStore title;
            ScriptedPrompts prompts;
            Document document(buffer, prompts);
            DocumentSession session(document, settings, title, prompts,
                                    {[](const std::string&) {}, [] {}, [] { return kToday; }});
            session.CurrentFileName = path;
            buffer.SetText("new content\r\n");
            session.SaveDocument(false);
            std::string report = session.SaveAborted ? "aborted\n" : "saved\n";
            for (const auto& shown : prompts.shown()) {
                report += shown.title + "|" + shown.text + "\n";
            }
            return report;
        },
        true);
    EXPECT_TRUE(child.ok) << "child failed to drop privileges or to report, status "
                          << child.status;
    return child.report;
}

TEST(UnprivilegedSave, IntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    ReadOnlyFolder folder;
    ASSERT_FALSE(folder.dir().empty());
    // As root, the file goes to nobody while the folder stays with root, so the file can be
    // written and the folder cannot. An ordinary user owns both, and is stopped by the missing
    // write bit in 0555.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.file().c_str(), kNobody, kNoGroup), 0);
    }

    const std::string report = SaveAsUnprivilegedUser(folder.file());

    const std::string expectedHead = "aborted\nQuillfen|Cannot save " + folder.file() + ": ";
    EXPECT_TRUE(report.starts_with(expectedHead)) << report;
    // The report ends in a newline, so a message without a reason would be exactly one character
    // longer than the head; more than that proves a reason is there.
    EXPECT_GT(report.size(), expectedHead.size() + 1) << "the reason is missing";
    EXPECT_EQ(ReadAll(folder.file()), "old content\r\n");
    EXPECT_EQ(ModeOf(folder.file()), 0646u);
    // The iterator skips "." and ".." but counts hidden files, so a leftover temporary file with a
    // leading dot is found too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.dir()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left behind";
}

}  // namespace
}  // namespace quillfen::testing
