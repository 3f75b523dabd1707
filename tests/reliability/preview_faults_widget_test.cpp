// The preview file lives in a folder only the user can enter, whatever the
// umask, and a preview that cannot be written leaves nothing anywhere else.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/preview_file.h"
#include "core/text_buffer.h"
#include "shell/window_commands.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Every path under the test's home, working directory and cache, with its
// size, so that any file written or changed anywhere shows.
std::set<std::string> Snapshot() {
    const fs::path base = fs::path(std::getenv("HOME")).parent_path();
    std::set<std::string> entries;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(base, error)) {
        entries.insert(entry.path().string() + " " +
                       (entry.is_regular_file() ? std::to_string(entry.file_size()) : "dir"));
    }
    return entries;
}

class UmaskGuard {
  public:
    explicit UmaskGuard(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(old_); }

  private:
    mode_t old_;
};

TEST(PreviewFolder, IsPrivateUnderAnyUmaskAndStaysSo) {
    for (const mode_t mask : {0000, 0022, 0077}) {
        const UmaskGuard guard(mask);
        const std::string root = MakeTempDir() + "/cache";
        std::string path;
        ASSERT_TRUE(WritePreviewFile("<HTML></HTML>", root, path)) << std::oct << mask;
        EXPECT_EQ(ModeOf(root + "/preview"), 0700u) << "umask " << std::oct << mask;
        EXPECT_EQ(ReadAll(path), "<HTML></HTML>\r\n");

        // A folder the user made unwritable is made private and usable again.
        ASSERT_EQ(::chmod((root + "/preview").c_str(), 0500), 0);
        ASSERT_TRUE(WritePreviewFile("second", root, path));
        EXPECT_EQ(ModeOf(root + "/preview"), 0700u);
        EXPECT_EQ(ReadAll(path), "second\r\n");
    }
}

TEST(PreviewCommand, AFileThatCannotBeWrittenIsReportedAndNothingIsWritten) {
    const std::string root = MakeTempDir() + "/cache";
    std::string path;
    ASSERT_TRUE(WritePreviewFile("old preview", root, path));
    // A folder where the file should be: nothing can replace it.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    WriteAll(path + "/inside", "kept");
    const auto before = Snapshot();

    TextBuffer page;
    page.SetText(std::string(1 << 20, 'x'));
    ScriptedPrompts prompts;
    int browsers = 0;
    Preview(page, root, prompts, [&browsers](const std::string&) { return ++browsers > 0; });

    ASSERT_EQ(prompts.shown().size(), 1u) << "the user is told, once";
    EXPECT_TRUE(prompts.shown()[0].text.starts_with("The preview file " + path))
        << prompts.shown()[0].text;
    EXPECT_EQ(browsers, 0) << "no browser for a page that was not written";
    EXPECT_EQ(Snapshot(), before) << "the failed preview wrote or changed a file";
    EXPECT_EQ(ModeOf(root + "/preview"), 0700u);
}

}  // namespace
}  // namespace quillfen::testing
