// The folder of the open page disappears (a removed drive, a deleted
// folder): whatever the user does next, the page in the editor survives
// until it is saved somewhere that works.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/application_fixture.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;
using Kind = ScriptedPrompts::Shown::Kind;

// Each test starts with an edited, unsaved page whose folder has just been deleted.
class LostFolder : public ApplicationTest {
  protected:
    // The folder goes last, because the page must first be loaded from it and edited. Both
    // expected values are also taken before that, while nothing has failed yet.
    void SetUp() override {
        WriteSettings("\"\",\"\",1,0,1,0,1,1,1,1,1\r\n");  // no tool window, no address line
        site = MakeTempDir() + "/site";
        std::filesystem::create_directory(site);
        page = site + "/page.html";
        WriteAll(page, "<P>old\xe9\r\n");
        Start(page);
        ASSERT_EQ(Main().Editor().PageBytes(), "<P>old\xe9\r\n");
        // The empty selection at the end makes the next call append instead of replacing text.
        ASSERT_TRUE(Main().Editor().SetSelStart(Main().Editor().Length()));
        // The s suffix keeps the NUL and the byte after it: 15 bytes go in, where a plain literal
        // would stop after 13. With the 9 bytes of the old page, a full save has 24.
        Main().Editor().SetSelText("hours of work\0\xff"s);
        edited = Main().Editor().Text();
        editedBytes = Main().Editor().PageBytes().value();
        ASSERT_EQ(editedBytes, "<P>old\xe9\r\nhours of work\0\xff"s);
        std::filesystem::remove_all(site);
    }

    void ExpectPageKept() {
        EXPECT_EQ(Main().Editor().Text(), edited);
        EXPECT_FALSE(app->Session().DocumentSaved());
        EXPECT_EQ(app->Session().CurrentFileName, page);
        EXPECT_FALSE(app->Ended());
    }
    // Checks the message at index `at`, counted from 0, and leaves the total to the caller. The
    // ASSERT leaves just this helper, which avoids indexing past the end, but the calling test
    // carries on.
    void ExpectToldOnce(std::size_t at) {
        ASSERT_GT(prompts.shown().size(), at);
        EXPECT_EQ(prompts.shown()[at].kind, Kind::Inform);
        EXPECT_TRUE(prompts.shown()[at].text.starts_with("Cannot save " + page + ": "))
            << prompts.shown()[at].text;
    }

    std::string site;
    std::string page;
    std::string edited;
    // The page as a save writes it, in its own encoding.
    std::string editedBytes;
};

TEST_F(LostFolder, SaveTellsAndKeepsThePage) {
    Choose("FMSave");
    ASSERT_EQ(prompts.shown().size(), 1u);
    ExpectToldOnce(0);
    ExpectPageKept();
}

TEST_F(LostFolder, ExitStaysInTheProgram) {
    // The Yes answers the question at index 0, so the failed save is reported at index 1.
    prompts.AnswerYes();
    Choose("FMExit");
    ASSERT_EQ(prompts.shown().size(), 2u);
    ExpectToldOnce(1);
    ExpectPageKept();
    EXPECT_EQ(quits, 0);
}

TEST_F(LostFolder, NewAndOpenKeepThePage) {
    for (const char* command : {"FMHtml", "FMEasy", "FMOpen"}) {
        // Starting afresh drops the previous round's messages, so index 1 belongs to this command.
        // The page is still unsaved from the round before, so every command meets the same state.
        prompts = ScriptedPrompts();
        prompts.AnswerYes();
        Choose(command);
        ExpectToldOnce(1);
        EXPECT_EQ(prompts.shown().size(), 2u) << command << " went on after the failed save";
        ExpectPageKept();
    }
}

// The first save fails and must not spoil the second, which goes to a folder that exists. The
// result is compared with the encoded bytes, not the editor's text.
TEST_F(LostFolder, SaveAsSomewhereElseThenKeepsEveryByte) {
    Choose("FMSave");
    const std::string elsewhere = MakeTempDir() + "/rescued.html";
    prompts.ChooseFile(elsewhere);
    Choose("FMSaveAs");
    EXPECT_TRUE(prompts.Exhausted());
    EXPECT_TRUE(app->Session().DocumentSaved());
    EXPECT_TRUE(ReadAll(elsewhere) == editedBytes);
}

}  // namespace
}  // namespace quillfen::testing
