// The editor control cannot hold pages beyond a size; such a page is refused
// from its size alone, before anything is read.

#include <unistd.h>

#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <string>

#include "support/temp_home.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

TEST(PageSizeLimit, APageOverTheLimitIsRefusedAndTheTextKept) {
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    buffer.SetText("the page before");
    const std::string path = MakeTempDir() + "/huge.html";
    WriteAll(path, "");
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kMaxPageBytes) + 1), 0);

    const IoResult result = buffer.LoadFile(path);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason,
              "The file holds 2147483641 bytes; the editor can hold at most 2147483640 bytes");
    EXPECT_EQ(buffer.Text(), "the page before");
    ::unlink(path.c_str());
}

// Just below: a page of exactly the limit passes the check (loading one
// takes gigabytes of memory, so only the check is run).
TEST(PageSizeLimit, APageOfTheLimitPassesTheCheck) {
    EXPECT_TRUE(CheckFileSize(kMaxPageBytes, kMaxPageBytes));
    EXPECT_FALSE(CheckFileSize(kMaxPageBytes + 1, kMaxPageBytes));
}

}  // namespace
}  // namespace quillfen::testing
