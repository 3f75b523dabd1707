// Pages whose names are not UTF-8, pages too large for the editor, and a run
// without the user's folders, through the whole program.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "shell/application_fixture.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptedPrompts::Shown::Kind;

// Keeps its pages in a folder of its own, outside the test home, so that TearDown can remove the
// oddly named ones.
class PageFiles : public ApplicationTest {
  protected:
    void SetUp() override {
        WriteSettings(SettingsLine("", 0));
        site = MakeTempDir() + "/site";
        ASSERT_TRUE(MakeFolders(site));
    }
    void TearDown() override {
        // Qt's own clean-up of the test home cannot name odd files.
        fs::remove_all(site);
    }
    std::string site;
};

TEST_F(PageFiles, ANameThatIsNotUtf8IsOpenedShownAndSavedUnderItself) {
    // Replaces the settings from SetUp, which still counts because Start has not run yet.
    WriteSettings("\"\",\"\",1,0,1,0,1,1,1,1,1\r\n");  // no address line
    // The byte E9 is é in Latin-1, but followed by a dot it is not valid UTF-8.
    const std::string page = site + "/caf\xe9.html";
    WriteAll(page, "<P>old</P>");
    Start(page);
    ASSERT_TRUE(prompts.shown().empty());
    EXPECT_EQ(Main().Editor().Text(), "<P>old</P>");
    // Only the title shows the replacement character; the path used for reading and saving keeps
    // its byte.
    EXPECT_EQ(Main().windowTitle(), QString("Quillfen - caf") + QChar(0xFFFD) + ".html");

    Main().Editor().SetSelText("new ");
    Choose("FMSave");
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(ReadAll(page), "new <P>old</P>");

    const std::string other = site + "/r\xe9sum\xe9.html";
    prompts.ChooseFile(other);
    Choose("FMSaveAs");
    EXPECT_EQ(ReadAll(other), "new <P>old</P>");
    EXPECT_EQ(Main().windowTitle(), QString("Quillfen - r%1sum%1.html").arg(QChar(0xFFFD)));
    // Exactly two files: a save that went through the shown name would have left a third, with the
    // replacement character in it.
    EXPECT_EQ(FolderEntries(site), (std::vector<std::string>{"caf\xe9.html", "r\xe9sum\xe9.html"}));
}

TEST_F(PageFiles, APageTooLargeForTheEditorIsRefusedAndTheDocumentKept) {
    const std::string small = site + "/small.html";
    WriteAll(small, "<P>kept</P>");
    const std::string huge = site + "/huge.html";
    WriteAll(huge, "");
    // Lengthens the empty file to one byte over the limit without writing 2 GB; the added part
    // reads as zeros.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kMaxPageBytes) + 1), 0);

    Start(small);
    // Both answers are queued before the command, in the order they are used: first the file, then
    // the Yes.
    prompts.ChooseFile(huge);
    // Its NULs make it no text file; opened all the same, it is too large.
    prompts.AnswerYes();
    Choose("FMOpen");
    // The file dialog counts as the first prompt, so the question is at index 1 and the refusal at
    // index 2.
    ASSERT_EQ(prompts.shown().size(), 3u);
    EXPECT_EQ(prompts.shown()[1].kind, Kind::YesNo);
    EXPECT_EQ(prompts.shown()[2].kind, Kind::Inform);
    EXPECT_EQ(prompts.shown()[2].title, "Quillfen");
    EXPECT_EQ(
        prompts.shown()[2].text,
        "Cannot open " + huge +
            ": The file holds 2147483641 bytes; the editor can hold at most 2147483640 bytes");
    // The text, the title and the file name must all still be those of small.html, because a
    // refusal halfway could leave them out of step.
    EXPECT_EQ(Main().Editor().Text(), "<P>kept</P>");
    EXPECT_EQ(Main().windowTitle(), "Quillfen - small.html");
    EXPECT_EQ(app->Session().CurrentFileName, small);
}

TEST_F(PageFiles, WithoutTheUsersFoldersNothingIsWrittenAndPreviewSaysWhy) {
    // Empty paths play the part of a missing HOME, and have to be set before Start uses them.
    paths.main.clear();
    previewRoot.clear();
    Start();
    ASSERT_EQ(prompts.shown().size(), 1u) << "one message, and not the settings fallback";
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen");
    EXPECT_EQ(prompts.shown()[0].text,
              "Quillfen cannot find your folders (HOME does not name one), so it goes on without "
              "its settings file and without Preview.");

    Choose("FMPreview");
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[1].text,
              "Preview is not available: Quillfen cannot find your folders (HOME does not name "
              "one).");
    // No page was handed to a browser.
    EXPECT_TRUE(browsed.empty());

    Choose("FMExit");
    EXPECT_EQ(quits, 1);
    // Still two: leaving asks nothing and reports no settings that could not be saved.
    EXPECT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"config"})) << "nothing written";
    EXPECT_EQ(FolderEntries(dir + "/config"), (std::vector<std::string>{"html.cfg"}));
}

}  // namespace
}  // namespace quillfen::testing
