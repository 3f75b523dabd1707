/*
 * Checks how PageWatch notices that another program changed or removed the open page, and what it
 * asks the user. Remember records the file as it stands; MayWrite before a save and
 * CheckOnActivation when the window comes back compare the disk with that record. The fixture
 * writes a page and remembers it, so each test starts with the two in agreement. Answers are
 * queued in ScriptedPrompts before the call that asks, and the questions shown are counted
 * afterwards.
 */
#include "document/page_watch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

class PageWatchTest : public ::testing::Test {
  protected:
    PageWatchTest() {
        WriteAll(page, "<P>mine</P>");
        watch.Remember(page);
    }

    // Another program saves the page through a new file, as editors do.
    void ChangeOutside(const std::string& bytes) {
        // The rename puts a new file in the place of the old one, so the page's name then leads to
        // a different file from the one remembered.
        WriteAll(page + ".tmp", bytes);
        ASSERT_EQ(std::rename((page + ".tmp").c_str(), page.c_str()), 0);
    }

    // These initializers run before the constructor body, which needs both the path and the watch.
    // The prompts come before the watch that is given them.
    std::string page = MakeTempDir() + "/index.html";
    ScriptedPrompts prompts;
    PageWatch watch{prompts};
};

TEST_F(PageWatchTest, AnUnchangedPageIsWrittenWithoutAQuestion) {
    EXPECT_TRUE(watch.MayWrite(page));
    EXPECT_EQ(watch.CheckOnActivation(page), PageWatch::Activation::Nothing);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(PageWatchTest, AChangedPageIsOverwrittenOnlyWhenTheUserSaysSo) {
    ChangeOutside("<P>theirs</P>");
    prompts.AnswerNo();
    EXPECT_FALSE(watch.MayWrite(page)) << "Cancel";
    prompts.AnswerYes();
    EXPECT_TRUE(watch.MayWrite(page)) << "Overwrite";
    // Cancel settles nothing: the second MayWrite asks the same question again, which makes two.
    ASSERT_EQ(prompts.shown().size(), 2u);
    for (const auto& shown : prompts.shown()) {
        EXPECT_EQ(shown.kind, Kind::Choice);
        EXPECT_EQ(shown.title, "Quillfen - File Changed");
        EXPECT_EQ(shown.text, "index.html was changed by another program.");
        EXPECT_EQ(shown.buttons, "Overwrite|Cancel");
    }
    EXPECT_TRUE(watch.MayWrite(page + ".other")) << "Save As to another file asks nothing";
    EXPECT_EQ(prompts.shown().size(), 2u);
}

TEST_F(PageWatchTest, ActivationOffersAReloadAndIgnoreLastsUntilTheNextChange) {
    ChangeOutside("<P>theirs</P>");
    prompts.AnswerYes();
    EXPECT_EQ(watch.CheckOnActivation(page), PageWatch::Activation::Reload);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - File Changed");
    EXPECT_EQ(prompts.shown()[0].text, "index.html was changed by another program.");
    EXPECT_EQ(prompts.shown()[0].buttons, "Reload|Ignore");

    // The answer Reload was given, but no read followed and nothing called Remember, so the same
    // change is asked about once more. Ignore then silences the second of the two checks.
    prompts.AnswerNo();
    EXPECT_EQ(watch.CheckOnActivation(page), PageWatch::Activation::Nothing);
    EXPECT_EQ(watch.CheckOnActivation(page), PageWatch::Activation::Nothing);
    EXPECT_EQ(prompts.shown().size(), 2u) << "an ignored change is not asked about again";

    // Ignore holds for activation only; a save would still destroy the other program's text, so it
    // asks.
    prompts.AnswerNo();
    EXPECT_FALSE(watch.MayWrite(page)) << "the save still asks";

    ChangeOutside("<P>theirs again</P>");
    prompts.AnswerNo();
    EXPECT_EQ(watch.CheckOnActivation(page), PageWatch::Activation::Nothing);
    // One Reload, one Ignore, one question from the save and one for the new change make four, and
    // the four queued answers are used up.
    EXPECT_EQ(prompts.shown().size(), 4u) << "a new change is asked about";
    EXPECT_TRUE(prompts.Exhausted());
}

TEST_F(PageWatchTest, ADeletedPageIsReportedOnceAndWrittenAgain) {
    std::remove(page.c_str());
    EXPECT_EQ(watch.CheckOnActivation(page), PageWatch::Activation::Nothing);
    EXPECT_EQ(watch.CheckOnActivation(page), PageWatch::Activation::Nothing);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Inform);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - File Changed");
    EXPECT_EQ(prompts.shown()[0].text,
              "index.html was deleted or moved by another program. Save writes it again.");
    // With the file gone there is nothing to overwrite, so the save goes ahead without a question.
    EXPECT_TRUE(watch.MayWrite(page));
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(PageWatchTest, OnlyTheOpenPageIsWatched) {
    // The remembered page really has changed, so the silence below comes from the paths that are
    // passed in.
    ChangeOutside("<P>theirs</P>");
    EXPECT_EQ(watch.CheckOnActivation(""), PageWatch::Activation::Nothing) << "after New";
    EXPECT_EQ(watch.CheckOnActivation(page + ".other"), PageWatch::Activation::Nothing);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(PageWatchTest, TwoRunsOnOnePageDoNotOverwriteEachOther) {
    ScriptedPrompts otherPrompts;
    PageWatch other(otherPrompts);
    other.Remember(page);
    // This run saves first; the other one is asked before it overwrites.
    ASSERT_TRUE(watch.MayWrite(page));
    ChangeOutside("<P>saved by this run</P>");
    // Brings this run's record up to its own save. The other watch keeps the record it took
    // earlier, and so sees that save as a foreign change.
    watch.Remember(page);
    otherPrompts.AnswerNo();
    EXPECT_FALSE(other.MayWrite(page));
    EXPECT_EQ(otherPrompts.shown().size(), 1u);
}

}  // namespace
}  // namespace quillfen::testing
