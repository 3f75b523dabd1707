// Something other than a plain file where a page or the settings are read
// from or written to (a named pipe, a device, a folder) is refused at once:
// the program neither waits for a writer that never comes, nor reads without
// end, nor puts a file in the place of a pipe or a device.
//
// Everything runs as nobody (root could otherwise replace a device through a
// link if the refusal ever broke) in a folder nobody owns.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <ostream>
#include <string>

#include "core/text_buffer.h"
#include "session/document_session.h"
#include "settings/settings_file.h"
#include "support/child_process.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

constexpr unsigned kPatienceSeconds = 10;

struct Special {
    const char* name;
    std::function<void(const std::string& path)> make;
    friend void PrintTo(const Special& s, std::ostream* out) { *out << s.name; }
};

class SpecialFiles : public ::testing::TestWithParam<Special> {
  protected:
    // Runs `body` in a child that is stopped when it takes too long, and
    // returns what it reported; a hang or a crash fails the test.
    std::string WithinPatience(const std::function<std::string()>& body) {
        const ChildOutput child = RunInChild(
            [&body] {
                alarm(kPatienceSeconds);
                return body();
            },
            true);
        EXPECT_TRUE(child.ok) << "the child hung or crashed, status " << child.status;
        return child.report;
    }

    SharedTempDir shared;
};

TEST_P(SpecialFiles, AsThePageToOpen) {
    ASSERT_FALSE(shared.path().empty());
    const std::string path = shared.path() + "/page.html";
    GetParam().make(path);
    const std::string report = WithinPatience([&path] {
        TextBuffer buffer;
        Settings settings;
        TitleStore title;
        ScriptedPrompts prompts;
        Document document(buffer, prompts);
        DocumentSession session(document, settings, title, prompts,
                                {[](const std::string&) {}, [] {}, [] { return std::string(); }});
        buffer.SetText("the page before");
        session.PendingOpenPath = path;
        session.OpenDocument();
        std::string seen = buffer.Text() + "\n" + session.CurrentFileName + "\n";
        for (const auto& shown : prompts.shown()) {
            seen += shown.text + "\n";
        }
        return seen;
    });
    EXPECT_TRUE(report.starts_with("the page before\n\nCannot open " + path + ": ")) << report;
}

TEST_P(SpecialFiles, AsTheSettingsFile) {
    ASSERT_FALSE(shared.path().empty());
    const std::string dir = shared.path();
    const SettingsPaths paths{dir + "/html.cfg", dir + "/local.cfg"};
    GetParam().make(paths.main);
    const std::string report = WithinPatience([&paths] {
        Settings settings;
        ScriptedPrompts prompts;
        const IoResult rewritten = LoadSettings(settings, paths, prompts);
        return std::to_string(prompts.shown().size()) + " " + FormatSettingsLine(settings) +
               (rewritten ? "rewritten" : "failed");
    });
    EXPECT_EQ(report, "1 " + FormatSettingsLine(Settings{}) + "failed")
        << "the fallback with the defaults, whose rewrite is refused";
    struct stat info {};
    ASSERT_EQ(lstat(paths.main.c_str(), &info), 0);
    EXPECT_FALSE(S_ISREG(info.st_mode)) << "the fallback put a file in its place";
}

// Save and Save As onto a named pipe.
TEST(SpecialFileSave, IsRefusedAndThePipeStays) {
    const SharedTempDir shared;
    ASSERT_FALSE(shared.path().empty());
    const std::string path = shared.path() + "/pipe.html";
    ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    const ChildOutput child = RunInChild(
        [&path] {
            alarm(kPatienceSeconds);
            TextBuffer buffer;
            Settings settings;
            settings.UpAddrChk = 0;
            TitleStore title;
            ScriptedPrompts prompts;
            Document document(buffer, prompts);
            DocumentSession session(
                document, settings, title, prompts,
                {[](const std::string&) {}, [] {}, [] { return std::string(); }});
            buffer.SetText("page");
            session.CurrentFileName = path;
            session.SaveDocument(false);
            return std::string(session.SaveAborted ? "aborted\n" : "saved\n") +
                   (prompts.shown().empty() ? "" : prompts.shown()[0].text);
        },
        true);
    EXPECT_TRUE(child.ok) << "the child hung or crashed, status " << child.status;
    EXPECT_EQ(child.report, "aborted\nCannot save " + path + ": Not a regular file");
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFiles,
    ::testing::Values(
        Special{"named_pipe",
                [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        // Read only: nobody may not replace it, whatever happens.
        Special{"endless_device",
                [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
        Special{"folder",
                [](const std::string& path) {
                    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillfen::testing
