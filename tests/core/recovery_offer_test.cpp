/*
 * Checks what a new run does at its start with unsaved texts that ended runs left in the recovery
 * folder. A test leaves files there under the ids of other runs, queues the answers, and calls
 * OfferRecovery, which finds the files, asks about them and returns the text the user takes, if
 * any. The disk is then checked as well as the result: a text taken now belongs to this run, a
 * refused one is deleted, and a damaged one is set aside.
 */
#include "core/recovery_offer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

// Runs 1 to 9 of this test have ended; run 100 is this one.
InstanceId RunOf(std::int64_t pid) {
    return InstanceId{"cafe", pid, 77};
}

class RecoveryOfferTest : public ::testing::Test {
  protected:
    // Writes through a store that carries the other run's id. The file stays when that store goes
    // out of scope, just as it would after a crash.
    void LeaveBehind(std::int64_t run, const std::string& page, std::int64_t keptAt,
                     const std::string& text) {
        RecoveryStore ended(folder, RunOf(run));
        ASSERT_TRUE(ended.Keep({page, keptAt, std::nullopt}, text));
    }
    std::optional<LeftBehind> Offer() { return OfferRecovery(store, prompts, context); }
    // Treats all runs as ended, so the file of this run is counted along with the others.
    int FilesLeft() const {
        return static_cast<int>(
            store.FindLeftBehind([](const InstanceId&) { return false; }).found.size());
    }

    std::string folder = MakeTempDir() + "/recovery";
    std::string page = MakeTempDir() + "/index.html";
    RecoveryStore store{folder, RunOf(100)};
    ScriptedPrompts prompts;
    // Stands in for the real process check and clock: ids below 100 count as ended, and a time
    // such as 900 reads "time 900" in any time zone.
    RecoveryOfferContext context{[](const InstanceId& id) { return id.pid >= 100; },
                                 [](std::int64_t t) { return "time " + std::to_string(t); }};
};

TEST_F(RecoveryOfferTest, NamesThePageOrSaysItWasUnnamed) {
    EXPECT_EQ(RecoveryQuestion({"/pages/index.html", 0, std::nullopt}, "noon"),
              "Unsaved changes to /pages/index.html were kept at noon. Recover them?");
    EXPECT_EQ(RecoveryQuestion({"", 0, std::nullopt}, "noon"),
              "Unsaved changes to an unnamed page were kept at noon. Recover them?");
}

TEST_F(RecoveryOfferTest, YesGivesTheNewestTextAndLeavesTheRestForTheNextStart) {
    WriteAll(page, "<P>on disk</P>");
    LeaveBehind(1, page, 500, "<P>older work</P>");
    LeaveBehind(2, page, 900, "<P>newer work</P>");
    // A single answer is enough, because the newest text (900 against 500) is asked about first
    // and a Yes ends the questions.
    prompts.AnswerYes();
    const std::optional<LeftBehind> taken = Offer();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->text, "<P>newer work</P>");
    EXPECT_EQ(taken->record.page, page);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::YesNo);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - Recover");
    EXPECT_EQ(prompts.shown()[0].text,
              "Unsaved changes to " + page + " were kept at time 900. Recover them?");
    EXPECT_EQ(ReadAll(page), "<P>on disk</P>") << "the page on disk is untouched";
    // The text is stored again under this run's id, so it is not lost if this run ends badly
    // before the user saves.
    EXPECT_EQ(ReadAll(store.OwnFile()), EncodeRecovery(taken->record, taken->text))
        << "the text is this run's to keep now";
    EXPECT_EQ(FilesLeft(), 2) << "this run's own file and the older one";
}

TEST_F(RecoveryOfferTest, NoDeletesEachFileAskedAbout) {
    LeaveBehind(1, "", 500, "unnamed work");
    LeaveBehind(2, page, 900, "named work");
    // One answer for each file, since a No goes on to the next text instead of ending the offer.
    prompts.AnswerNo();
    prompts.AnswerNo();
    EXPECT_FALSE(Offer());
    EXPECT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(FilesLeft(), 0);
    EXPECT_EQ(access(store.OwnFile().c_str(), F_OK), -1);
}

TEST_F(RecoveryOfferTest, ATextLikeThePageOnDiskGoesWithoutAQuestion) {
    // The page already holds the very text that was kept, so there is nothing to recover and the
    // file can go.
    WriteAll(page, "<P>saved</P>");
    LeaveBehind(1, page, 500, "<P>saved</P>");
    EXPECT_FALSE(Offer());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(FilesLeft(), 0);
}

TEST_F(RecoveryOfferTest, ADamagedFileIsReportedAndKeptAside) {
    LeaveBehind(1, page, 500, "work");
    // Same folder and id as the run above, used here to learn the path of its file.
    RecoveryStore ended(folder, RunOf(1));
    // The header announces three bytes of page name, but just two follow before the file ends.
    WriteAll(ended.OwnFile(), "QUILLFEN RECOVERY 1\npage 3\nab");
    const std::optional<LeftBehind> taken = Offer();
    EXPECT_FALSE(taken);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Inform);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - Recover");
    EXPECT_EQ(prompts.shown()[0].text, "The recovery file " + ended.OwnFile() +
                                           " is damaged and cannot be read. It was kept as " +
                                           ended.OwnFile() + ".damaged.");
    // The bytes are moved aside unchanged, so whatever can still be read in them is not lost.
    EXPECT_EQ(ReadAll(ended.OwnFile() + ".damaged"), "QUILLFEN RECOVERY 1\npage 3\nab");
}

}  // namespace
}  // namespace quillfen::testing
