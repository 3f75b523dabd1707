/*
 * Checks that a page changed on disk by another program is noticed. Each case writes a page,
 * records its identity, lets a function alter, replace or remove the file, and compares the record
 * with what the path now leads to. The times are set by hand, so a case can differ from the record
 * in exactly the property it is about.
 */
#include "core/file_identity.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// Sets access and modification time alike, down to the nanosecond, so that the result does not
// depend on how fast the test runs.
void SetModified(const std::string& path, std::int64_t seconds, long nanoseconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                               {static_cast<time_t>(seconds), nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct Outside {
    const char* name;
    // What another program does to the page.
    std::function<void(const std::string& page)> change;
    DiskChange expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case by its name instead
    // of dumping its bytes.
    friend void PrintTo(const Outside& o, std::ostream* out) { *out << o.name; }
};

class IdentityComparison : public ::testing::TestWithParam<Outside> {};

TEST_P(IdentityComparison, SeesWhatAnotherProgramDid) {
    const std::string page = MakeTempDir() + "/page.html";
    WriteAll(page, "<P>one</P>");
    SetModified(page, 1766222400, 100);
    // Taken after the time is set and before the change; a later reading would already include it.
    const std::optional<FileIdentity> seen = ReadFileIdentity(page);
    ASSERT_TRUE(seen.has_value());
    GetParam().change(page);
    EXPECT_EQ(CompareWithDisk(*seen, page), GetParam().expected);
}

// The last argument turns each name into part of the test's name, so names must be unique and keep
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, IdentityComparison,
    ::testing::Values(Outside{"nothing", [](const std::string&) {}, DiskChange::Unchanged},
                      Outside{"same_size_and_second_other_nanoseconds",
                              [](const std::string& page) {
                                  // As long as "<P>one</P>", so just the 100 nanoseconds tell the
                                  // two apart.
                                  WriteAll(page, "<P>two</P>");
                                  SetModified(page, 1766222400, 200);
                              },
                              DiskChange::Changed},
                      Outside{"same_bytes_and_time_replaced_by_rename",
                              [](const std::string& page) {
                                  // Old and new file exist side by side until the rename, so they
                                  // are different files even though size, bytes and time agree.
                                  WriteAll(page + ".new", "<P>one</P>");
                                  SetModified(page + ".new", 1766222400, 100);
                                  ASSERT_EQ(std::rename((page + ".new").c_str(), page.c_str()), 0);
                              },
                              DiskChange::Changed},
                      Outside{"grown_with_the_old_time_put_back",
                              [](const std::string& page) {
                                  // The time matches the record again; the size gives the change
                                  // away.
                                  WriteAll(page, "<P>one</P> and more");
                                  SetModified(page, 1766222400, 100);
                              },
                              DiskChange::Changed},
                      Outside{"deleted", [](const std::string& page) { std::remove(page.c_str()); },
                              DiskChange::Gone},
                      Outside{"moved_away",
                              [](const std::string& page) {
                                  ASSERT_EQ(std::rename(page.c_str(), (page + ".moved").c_str()),
                                            0);
                              },
                              DiskChange::Gone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileIdentity, IsNoneForAMissingPage) {
    EXPECT_FALSE(ReadFileIdentity(MakeTempDir() + "/missing.html"));
    EXPECT_FALSE(ReadFileIdentity(""));
}

}  // namespace
}  // namespace quillfen::testing
