/*
 * Has StartNewWindow run a shell script that records its arguments, to show that a page name
 * arrives as one unchanged word.
 */
#include "shell/new_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// A stand-in for the program that writes down the words it was given.
TEST(NewWindow, GivesThePageNameAsItIsAndReadsNothingInIt) {
    const std::string dir = MakeTempDir();
    const std::string program = dir + "/program";
    const std::string words = dir + "/words";
    // The words go to a .part file that is renamed once complete, so the wait for the final name
    // cannot end on half of them.
    WriteAll(program, "#!/bin/sh\nprintf '[%s]' \"$@\" > \"" + words + ".part\"\nmv \"" + words +
                          ".part\" \"" + words + "\"\n");
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    const std::string page = dir + "/a $(touch " + dir + "/ran) \"b\" \xff;.html";
    ASSERT_TRUE(StartNewWindow(program, page));
    // Looks every 10 ms, 200 times at most, so a start that fails costs about two seconds.
    for (int i = 0; i < 200 && access(words.c_str(), F_OK) != 0; ++i) {
        usleep(10'000);
    }
    EXPECT_EQ(ReadAll(words), "[--new-window][--][" + page + "]");
    EXPECT_NE(access((dir + "/ran").c_str(), F_OK), 0) << "a word of the name was run";

    // Otherwise the second wait would end at once on the first run's words.
    ASSERT_EQ(unlink(words.c_str()), 0);
    ASSERT_TRUE(StartNewWindow(program, ""));
    for (int i = 0; i < 200 && access(words.c_str(), F_OK) != 0; ++i) {
        usleep(10'000);
    }
    EXPECT_EQ(ReadAll(words), "[--new-window]");
}

}  // namespace
}  // namespace quillfen::testing
