/*
 * Checks reading of whole files and first lines, the size limit, the creation of folders and the
 * splitting of paths, on real files in a temporary folder. Output variables start with a
 * recognisable old value, which shows whether a call replaced it or left it alone.
 */
#include "core/file_io.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// A file that reports no size, as the kernel's own files do: read to its end
// in growing steps.
TEST(ReadFileBytes, ReadsToTheEndWhenTheSizeIsNotKnownBeforehand) {
    std::string read;
    const IoResult result = ReadFileBytes("/proc/self/smaps", read);
    ASSERT_TRUE(result) << result.reason;
    // 65,536 bytes; a smaller file would not make the reader grow its buffer.
    EXPECT_GT(read.size(), std::size_t{1} << 16) << "more than the first step";
    EXPECT_EQ(read.back(), '\n') << "read to the end";
}

TEST(ReadFileBytes, ReadsAFileOfKnownSizeExactly) {
    const std::string path = MakeTempDir() + "/page.html";
    const std::string bytes = std::string(100'000, 'x') + std::string("\0\xff\r\n", 4);
    WriteAll(path, bytes);
    std::string read = "old";
    ASSERT_TRUE(ReadFileBytes(path, read));
    // Compared inside EXPECT_TRUE so that a failure does not print 100,000 bytes.
    EXPECT_TRUE(read == bytes);
}

// The size is checked before a byte is read: a file far too large for
// memory is refused at once.
TEST(ReadFileBytes, RefusesAFileLargerThanTheLimitBeforeReading) {
    const std::string path = MakeTempDir() + "/huge.html";
    WriteAll(path, "");
    // Stretches the empty file to 4 GiB, 4 * 2^30 = 4294967296 bytes, without writing them.
    ASSERT_EQ(::truncate(path.c_str(), off_t{4} << 30), 0);
    std::string read = "kept";
    const IoResult result = ReadFileBytes(path, read, 1000);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason,
              "The file holds 4294967296 bytes; the editor can hold at most 1000 bytes");
    EXPECT_EQ(read, "kept");

    // The limit itself is allowed; one byte more is not.
    EXPECT_TRUE(CheckFileSize(1000, 1000));
    EXPECT_FALSE(CheckFileSize(1001, 1000));
}

TEST(ReadFirstLine, StopsAtTheFirstLineBreakOrTheCap) {
    const std::string path = MakeTempDir() + "/lines";
    // The cap counts the line without its break: ten bytes and CR LF fit a cap of 10, eleven do
    // not. A line that is too long is not an error: the call succeeds and gives nullopt, whereas
    // an empty file gives an empty line.
    const struct {
        std::string content;
        std::size_t cap;
        std::optional<std::string> line;
    } cases[] = {
        {"one\r\ntwo", 10, "one"},
        {"one\ntwo", 10, "one"},
        {"no break", 10, "no break"},
        {"", 10, ""},
        {std::string(10, 'x') + "\r\n", 10, std::string(10, 'x')},
        {std::string(11, 'x') + "\r\n", 10, std::nullopt},
        {std::string(200'000, 'y') + "\n", 100'000, std::nullopt},
        {std::string(200'000, 'y') + "\n", 300'000, std::string(200'000, 'y')},
    };
    for (const auto& c : cases) {
        WriteAll(path, c.content);
        std::optional<std::string> line = "stale";
        ASSERT_TRUE(ReadFirstLine(path, c.cap, line));
        EXPECT_EQ(line, c.line) << c.content.substr(0, 20);
    }
    std::optional<std::string> line;
    EXPECT_FALSE(ReadFirstLine(MakeTempDir(), 10, line)) << "a folder is no file";
}

TEST(MakeFolders, CreatesTheWholePathAndSaysWhyNot) {
    const std::string dir = MakeTempDir();
    // The 0xE9 is not valid UTF-8 here: folder names are taken as bytes.
    EXPECT_TRUE(MakeFolders(dir + "/a/b\xe9/c"));
    EXPECT_TRUE(MakeFolders(dir + "/a/b\xe9/c")) << "an existing folder is fine";
    WriteAll(dir + "/file", "x");
    // A plain file stands where a folder is needed, and the reason is the system's own wording.
    const IoResult result = MakeFolders(dir + "/file/sub");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "Not a directory");
    EXPECT_EQ(FolderOf("/a/b.html"), "/a");
    // The root keeps its slash, and a bare name lies in the current folder.
    EXPECT_EQ(FolderOf("/b.html"), "/");
    EXPECT_EQ(FolderOf("b.html"), ".");
    // Qt's own clean-up of the test home cannot name the odd folder.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quillfen::testing
