#include "core/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// A file of no known size, longer than the first read: a pipe fed by
// another thread.
TEST(ReadFileBytes, ReadsToTheEndWhenTheSizeIsNotKnownBeforehand) {
    const std::string fifo = MakeTempDir() + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string written;
    for (int i = 0; written.size() < 300'000; ++i) {
        written += std::string("line ") + std::to_string(i) + std::string(1, '\0') + "\r\n";
    }
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << written; });
    std::string read;
    const IoResult result = ReadFileBytes(fifo, read);
    writer.join();
    ASSERT_TRUE(result) << result.reason;
    EXPECT_TRUE(read == written) << read.size() << " of " << written.size() << " bytes";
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
