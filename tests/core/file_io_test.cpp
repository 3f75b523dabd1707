#include "core/file_io.h"

#include <gtest/gtest.h>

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
    EXPECT_GT(read.size(), std::size_t{1} << 16) << "more than the first step";
    EXPECT_EQ(read.back(), '\n') << "read to the end";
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
