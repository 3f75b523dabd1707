// A save killed part-way leaves the file with the old or the new page, never
// a mix, a cut-off copy or nothing.

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "reliability/probe_process.h"
#include "reliability/save_scenario.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kNewSize = 50u << 20;
constexpr std::size_t kOldSize = 1u << 20;
constexpr int kKills = 6;

// The seed of the kill times: QUILLFEN_KILL_SEED when it is set, so that a
// failed run can be repeated, a fresh one otherwise.
unsigned KillSeed() {
    if (const char* given = std::getenv("QUILLFEN_KILL_SEED"); given != nullptr && *given != 0) {
        return static_cast<unsigned>(std::stoul(given));
    }
    return std::random_device{}();
}

TEST(KilledSave, LeavesTheOldOrTheNewPage) {
    const std::string path = MakeTempDir() + "/big.html";
    const std::string oldPage = OldPage(kOldSize);
    const std::string newPage = NewPage(kNewSize);

    // One save run to its end tells how long the kill window is.
    WriteAll(path, oldPage);
    Clock::duration saveTime{};
    {
        ProbeProcess probe(path, kNewSize);
        ASSERT_TRUE(probe.WaitUntilSaving());
        const auto start = Clock::now();
        int status = 0;
        const SaveReport report = ReadReport(probe.Finish(status));
        saveTime = Clock::now() - start;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_FALSE(report.aborted);
        ASSERT_TRUE(ReadAll(path) == newPage) << "the uninterrupted save is wrong";
    }

    const unsigned seed = KillSeed();
    std::cout << "kill times from seed " << seed << " (QUILLFEN_KILL_SEED=" << seed
              << " repeats them)" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    // Kills in the first half of the save, the first one at once, so that a
    // busy machine still lands some of them before the save ends.
    std::uniform_int_distribution<long long> when(
        0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count() / 2);
    int killedMidway = 0;
    for (int round = 0; round < kKills; ++round) {
        WriteAll(path, oldPage);
        const auto delay = std::chrono::microseconds(round == 0 ? 0 : when(random));
        int status = 0;
        {
            ProbeProcess probe(path, kNewSize);
            ASSERT_TRUE(probe.WaitUntilSaving());
            std::this_thread::sleep_for(delay);
            probe.Kill();
            probe.Finish(status);
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killedMidway;
        }
        const std::string after = ReadAll(path);
        EXPECT_TRUE(after == oldPage || after == newPage)
            << "seed " << seed << ", killed after " << delay.count() << " us: the file holds "
            << after.size() << " bytes that are neither page";
    }
    EXPECT_GT(killedMidway, 0) << "seed " << seed << ": no kill landed before the save ended";
}

}  // namespace
}  // namespace quillfen::testing
