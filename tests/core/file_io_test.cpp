#include "core/file_io.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// The kernel's files tell no size beforehand; they are read to their end
// all the same.
TEST(ReadFileBytes, ReadsToTheEndWhenTheSizeIsNotKnownBeforehand) {
    const std::string path = "/proc/self/cmdline";
    std::ifstream stream(path, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(stream), {}};
    ASSERT_FALSE(expected.empty());
    std::string read;
    ASSERT_TRUE(ReadFileBytes(path, read));
    EXPECT_EQ(read, expected);
}

TEST(ReadFileBytes, ReadsAFileOfKnownSizeExactly) {
    const std::string path = MakeTempDir() + "/page.html";
    const std::string bytes = std::string(100'000, 'x') + std::string("\0\xff\r\n", 4);
    WriteAll(path, bytes);
    std::string read = "old";
    ASSERT_TRUE(ReadFileBytes(path, read));
    EXPECT_TRUE(read == bytes);
}

}  // namespace
}  // namespace quillfen::testing
