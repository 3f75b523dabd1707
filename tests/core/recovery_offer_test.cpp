/*
 * Exercises the questions asked at the start of a run about texts that ended runs left in the
 * recovery folder. A test writes such files through LeaveBehind, scripts the user's answers and
 * calls Offer, which hands this run's store and the prompts to OfferRecovery. It then checks what
 * was asked, which text came back and which files remain. A text that is taken moves into this
 * run's own file, so it stays recoverable.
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
    // Only the middle number differs between runs, which gives each run a recovery file of its
    // own.
    return InstanceId{"cafe", pid, 77};
}

RecoveryRecord Named(std::string page, std::int64_t keptAt) {
    RecoveryRecord record;
    record.page = std::move(page);
    record.keptAt = keptAt;
    return record;
}

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

class RecoveryOfferTest : public ::testing::Test {
  protected:
    // The store lives only as long as this call. Its end lets go of the file, as the end of a run
    // would, and only then can Offer find it.
    void LeaveBehind(std::int64_t run, const RecoveryRecord& record, const std::string& text) {
        RecoveryStore ended(folder, RunOf(run));
        ASSERT_TRUE(ended.Keep(record, text));
    }
    void LeaveBehind(std::int64_t run, const std::string& onPage, std::int64_t keptAt,
                     const std::string& text) {
        LeaveBehind(run, Named(onPage, keptAt), text);
    }
    std::optional<RecoveredText> Offer() { return OfferRecovery(store, prompts, context); }
    // The files another run would find now.
    int FilesLeft() const {
        // Scans as a third run, so a file that this run's store holds is not counted. The scan is
        // dropped within the statement and keeps no hold on what it found.
        RecoveryStore other(folder, RunOf(200));
        return static_cast<int>(other.FindLeftBehind().found.size());
    }

    std::string folder = MakeTempDir() + "/recovery";
    std::string page = MakeTempDir() + "/index.html";
    // Members are built in the order they are declared, so folder has to stand above the store
    // that takes it.
    RecoveryStore store{folder, RunOf(100)};
    ScriptedPrompts prompts;
    // Times are shown as "time 900" and the like, so the expected questions depend on neither
    // clock nor time zone.
    RecoveryOfferContext context{[](std::int64_t t) { return "time " + std::to_string(t); }};
};

TEST_F(RecoveryOfferTest, NamesThePageOrSaysItWasUnnamed) {
    EXPECT_EQ(RecoveryQuestion(Named("/pages/index.html", 0), "noon"),
              "Unsaved changes to /pages/index.html were kept at noon. Recover them?");
    EXPECT_EQ(RecoveryQuestion(Named("", 0), "noon"),
              "Unsaved changes to an unnamed page were kept at noon. Recover them?");
}

TEST_F(RecoveryOfferTest, YesGivesTheNewestTextAndLeavesTheRestForTheNextStart) {
    WriteAll(page, "<P>on disk</P>");
    LeaveBehind(1, page, 500, "<P>older work</P>");
    LeaveBehind(2, page, 900, "<P>newer work</P>");
    prompts.AnswerYes();
    const std::optional<RecoveredText> taken = Offer();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->text, "<P>newer work</P>");
    EXPECT_EQ(taken->record.page, page);
    EXPECT_FALSE(taken->interruptedSave);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::YesNo);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - Recover");
    EXPECT_EQ(prompts.shown()[0].text,
              "Unsaved changes to " + page + " were kept at time 900. Recover them?");
    EXPECT_EQ(ReadAll(page), "<P>on disk</P>") << "the page on disk is untouched";
    EXPECT_EQ(ReadAll(store.OwnFile()), EncodeRecovery(taken->record, taken->text))
        << "the text is this run's to keep now";
    EXPECT_EQ(FilesLeft(), 1) << "the older one; this run holds its own";
}

TEST_F(RecoveryOfferTest, NoDeletesEachFileAskedAbout) {
    LeaveBehind(1, "", 500, "unnamed work");
    LeaveBehind(2, page, 900, "named work");
    // Two answers are needed: after a No the offer goes on to the next file.
    prompts.AnswerNo();
    prompts.AnswerNo();
    EXPECT_FALSE(Offer());
    EXPECT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(FilesLeft(), 0);
    EXPECT_FALSE(Exists(store.OwnFile()));
}

TEST_F(RecoveryOfferTest, ATextLikeThePageOnDiskGoesWithoutAQuestion) {
    WriteAll(page, "<P>saved \xe9</P>");
    LeaveBehind(1, page, 500, "<P>saved \xe9</P>");
    // The kept text is UTF-8 while the page is ISO-8859-1, so they match only once the text is
    // encoded: C3 A9 becomes the single byte E9 that is on disk. The record without a format above
    // is compared byte for byte.
    RecoveryRecord latin1 = Named(page, 600);
    latin1.format = PageFormat{Encoding::Iso8859_1, LineEnd::CrLf};
    LeaveBehind(2, latin1, "<P>saved \xc3\xa9</P>");
    EXPECT_FALSE(Offer());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(FilesLeft(), 0);
}

// The encoding the user chose comes back with the text as it was typed.
TEST_F(RecoveryOfferTest, TheChosenFormatComesBackWithTheText) {
    RecoveryRecord record = Named(page, 500);
    record.format = PageFormat{Encoding::ShiftJis, LineEnd::Lf};
    LeaveBehind(1, record, "\xe3\x81\x82 caf\xc3\xa9");
    prompts.AnswerYes();
    const std::optional<RecoveredText> taken = Offer();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->record.format, record.format);
    EXPECT_EQ(taken->text, "\xe3\x81\x82 caf\xc3\xa9");
}

TEST_F(RecoveryOfferTest, ADamagedFileIsReportedAndKeptAside) {
    LeaveBehind(1, page, 500, "work");
    RecoveryStore ended(folder, RunOf(1));
    // The header promises a path of three bytes and only two follow, so the file cannot be
    // decoded.
    WriteAll(ended.OwnFile(), "QUILLFEN RECOVERY 1\npage 3\nab");
    const std::optional<RecoveredText> taken = Offer();
    EXPECT_FALSE(taken);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Inform);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - Recover");
    EXPECT_EQ(prompts.shown()[0].text, "The recovery file " + ended.OwnFile() +
                                           " is damaged and cannot be read. It was kept as " +
                                           ended.OwnFile() + ".damaged.");
    EXPECT_EQ(ReadAll(ended.OwnFile() + ".damaged"), "QUILLFEN RECOVERY 1\npage 3\nab");
}

// A save cut off while it rewrote its page: the text being saved, or the
// page as it was before, never the torn file.
class InterruptedSaveTest : public RecoveryOfferTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InterruptedSaveTest, OffersTheTextBeingSavedOrThePageBefore) {
    const bool textBeingSaved = GetParam();
    // The page on disk holds just the first 14 bytes of the new text, as if the write had stopped
    // there.
    WriteAll(page, "<P>new</P><P>o");
    const std::string backup = folder + "/.quillfen-x1y2z3";
    RecoveryRecord record = Named(page, 700);
    record.format = PageFormat{Encoding::Iso8859_1, LineEnd::CrLf};
    record.saveBackup = backup;
    LeaveBehind(1, record, "<P>new</P><P>once more</P>");
    // LeaveBehind comes first because it makes the folder that the backup goes into.
    WriteAll(backup, "<P>old caf\xe9</P>");
    // In this two-button question Yes stands for the first button, the text being saved, and No
    // for the second, the page before the save.
    if (textBeingSaved) {
        prompts.AnswerYes();
    } else {
        prompts.AnswerNo();
    }
    const std::optional<RecoveredText> taken = Offer();
    ASSERT_TRUE(taken.has_value());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Choice);
    EXPECT_EQ(prompts.shown()[0].buttons, "Text Being Saved|Page Before Save");
    EXPECT_EQ(prompts.shown()[0].text,
              "A save of " + page +
                  " was cut off at time 700, so the file may hold part of the old page and "
                  "part of the new. Recover the text being saved, or the page as it was before "
                  "the save?");
    EXPECT_TRUE(taken->interruptedSave);
    EXPECT_EQ(taken->record.format, record.format);
    // The backup holds the page's own bytes, so it is decoded with the record's format: E9 in
    // ISO-8859-1 comes back as C3 A9.
    EXPECT_EQ(taken->text,
              textBeingSaved ? "<P>new</P><P>once more</P>" : "<P>old caf\xc3\xa9</P>");
    EXPECT_EQ(ReadAll(page), "<P>new</P><P>o") << "nothing is written to the page by itself";
    RecoveryRecord kept;
    std::string keptText;
    ASSERT_TRUE(DecodeRecovery(ReadAll(store.OwnFile()), kept, keptText));
    EXPECT_EQ(keptText, taken->text) << "this run keeps the text taken";
    // With the backup gone and no longer named, a later start would treat this text as an ordinary
    // recovery.
    EXPECT_TRUE(kept.saveBackup.empty());
    EXPECT_FALSE(Exists(backup));
}

INSTANTIATE_TEST_SUITE_P(Choices, InterruptedSaveTest, ::testing::Bool());

// The backup went once the save was through: the text is an ordinary one.
TEST_F(RecoveryOfferTest, ASaveWhoseBackupIsGoneIsAnOrdinaryRecovery) {
    WriteAll(page, "<P>saved</P>");
    RecoveryRecord record = Named(page, 700);
    record.saveBackup = folder + "/.quillfen-gone00";
    // The text has to differ from the page on disk, since an equal one would be dropped without a
    // question.
    LeaveBehind(1, record, "<P>saved</P> and more");
    prompts.AnswerYes();
    const std::optional<RecoveredText> taken = Offer();
    ASSERT_TRUE(taken.has_value());
    EXPECT_FALSE(taken->interruptedSave);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::YesNo);
}

}  // namespace
}  // namespace quillfen::testing
