/*
 * Checks how the first bytes of a file are judged to be text or something else, and how those
 * bytes are fetched from disk. A table pairs byte strings with the expected verdict, and one test
 * runs LooksLikeText over every row. The other test makes files in a temporary folder and compares
 * what ReadFileStart returns when kTextSniffBytes is the limit.
 */
#include "core/text_sniff.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

using namespace std::string_view_literals;

struct SniffCase {
    const char* what;
    std::string_view start;
    bool text;
};

// The sv suffix keeps the full length of a literal, so the NUL bytes inside it reach the check.
// Some literals are split after a hex escape, because a following letter from a to f would be
// taken as part of the escape. One control character in ten bytes still passes, two in eleven do
// not.
const SniffCase kSniffCases[] = {
    {"nothing", ""sv, true},
    {"a page with CR LF, tabs and a form feed", "<HTML>\r\n\t<P>x</P>\f\n\rend"sv, true},
    {"UTF-8", "<P>Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80</P>"sv, true},
    {"Latin-1", "<P>Caf\xE9 na\xEFve \xA9 \xFF\xFE</P>"sv, true},
    {"Windows-1252 quotes in 0x80 to 0x9F", "\x93quoted\x94 \x85 \x80"sv, true},
    {"UTF-8 cut off in a character", "abc \xE6\x97"sv, true},
    {"escape sequences, backspaces and a DOS end of file", "\x1B[1mbold\x1B[0m_\bx\x1A"sv, true},
    {"one control character in ten",
     "\x01"
     "abcdefghi"sv,
     true},
    {"two in eleven",
     "\x01\x02"
     "abcdefghi"sv,
     false},
    {"mostly control characters", "\x01\x02\x03\x04\x05\x06\x10\x11x"sv, false},
    {"DEL counts as one",
     "\x7F\x7F"
     "ab"sv,
     false},
    {"a PNG renamed", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0"sv, false},
    {"a NUL after ordinary text", "<HTML><BODY>text text text text\0"sv, false},
    {"UTF-16LE with its mark", "\xFF\xFE<\0H\0T\0M\0L\0>\0\r\0\n\0\xE9\0"sv, true},
    {"UTF-16BE with its mark", "\xFE\xFF\0<\0H\0>\0\t"sv, true},
    {"UTF-32LE with its mark", "\xFF\xFE\0\0<\0\0\0P\0\0\0"sv, true},
    {"UTF-32BE with its mark", "\0\0\xFE\xFF\0\0\0<\0\0\0P"sv, true},
    {"a NUL character after a UTF-16 mark",
     "\xFF\xFE"
     "a\0\0\0b\0"sv,
     false},
    {"UTF-16 without a mark", "<\0H\0T\0M\0L\0>\0"sv, false},
};

TEST(LooksLikeText, TellsTextFromOtherFiles) {
    for (const SniffCase& sniff : kSniffCases) {
        EXPECT_EQ(LooksLikeText(sniff.start), sniff.text) << sniff.what;
    }
}

// The long file has 10001 bytes and only the first 8192 come back, without the final b. A missing
// file and a folder give nullopt, not an empty string.
TEST(ReadFileStart, ReadsTheStartOfARegularFileOnly) {
    const std::string dir = MakeTempDir();
    WriteAll(dir + "/long.html", std::string(10000, 'a') + "b");
    WriteAll(dir + "/short.html", "<P>");
    EXPECT_EQ(ReadFileStart(dir + "/long.html", kTextSniffBytes), std::string(8192, 'a'));
    EXPECT_EQ(ReadFileStart(dir + "/short.html", kTextSniffBytes), "<P>");
    EXPECT_EQ(ReadFileStart(dir + "/missing.html", kTextSniffBytes), std::nullopt);
    EXPECT_EQ(ReadFileStart(dir, kTextSniffBytes), std::nullopt);
    // A named pipe with no writer would block a plain read.
    ASSERT_EQ(::mkfifo((dir + "/pipe.html").c_str(), 0600), 0);
    EXPECT_EQ(ReadFileStart(dir + "/pipe.html", kTextSniffBytes), std::nullopt);
}

}  // namespace
}  // namespace quillfen::testing
