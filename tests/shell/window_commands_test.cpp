/*
 * Checks the edit commands, the browser preview and the About message without a window. The edit
 * commands work on a plain text buffer and the application's real clipboard, which keeps its text
 * from one test to the next unless it is set again. The preview tests pass in a launcher that
 * records the path it is given, so they can read the written file back and choose whether the
 * browser seems to start. Messages to the user are caught by scripted prompts.
 */
#include "shell/window_commands.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "core/text_buffer.h"
#include "shell/edit_commands.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

class EditCommandsTest : public ::testing::Test {
  protected:
    // The caret stands just before "two" with nothing selected, so a selection of length 3 takes
    // that word. The known clipboard text shows whether a command touched the clipboard.
    EditCommandsTest() {
        buffer.SetText("one two");
        EXPECT_TRUE(buffer.SetSelStart(4));
        clipboard.setText("before");
    }
    TextBuffer buffer;
    QClipboard& clipboard = *QGuiApplication::clipboard();
};

TEST_F(EditCommandsTest, CutAndCopyReplaceTheClipboard) {
    ASSERT_TRUE(buffer.SetSelLength(3));
    Copy(buffer, clipboard);
    EXPECT_EQ(clipboard.text(), "two");
    EXPECT_EQ(buffer.Text(), "one two");
    Cut(buffer, clipboard);
    EXPECT_EQ(clipboard.text(), "two");
    EXPECT_EQ(buffer.Text(), "one ");
}

TEST_F(EditCommandsTest, EmptySelectionLeavesEmptyTextOnTheClipboard) {
    Cut(buffer, clipboard);
    EXPECT_EQ(clipboard.text(), "");
    EXPECT_EQ(buffer.Text(), "one two");
    // Cut has just emptied the clipboard, so it is filled again; otherwise the check after Copy
    // would pass even if Copy did nothing.
    clipboard.setText("before");
    Copy(buffer, clipboard);
    EXPECT_EQ(clipboard.text(), "");
}

TEST_F(EditCommandsTest, PasteReplacesTheSelection) {
    ASSERT_TRUE(buffer.SetSelLength(3));
    clipboard.setText("2\r\n");
    Paste(buffer, clipboard);
    EXPECT_EQ(buffer.Text(), "one 2\r\n");
    // The caret ends up behind the pasted text: 4 for "one " plus 3 for the digit and the two line
    // end bytes.
    EXPECT_EQ(buffer.SelStart(), 7);

    // A clipboard without text removes the selection.
    ASSERT_TRUE(buffer.SetSelStart(0));
    ASSERT_TRUE(buffer.SetSelLength(4));
    clipboard.clear();
    Paste(buffer, clipboard);
    EXPECT_EQ(buffer.Text(), "2\r\n");
}

TEST_F(EditCommandsTest, DeleteRemovesOnlyTheSelection) {
    Delete(buffer);
    EXPECT_EQ(buffer.Text(), "one two");
    ASSERT_TRUE(buffer.SetSelLength(3));
    Delete(buffer);
    EXPECT_EQ(buffer.Text(), "one ");
    // Unlike Cut, Delete leaves the clipboard with the text the fixture put there.
    EXPECT_EQ(clipboard.text(), "before");
}

class PreviewTest : public ::testing::Test {
  protected:
    // The launcher keeps a pointer to the fixture, so it must not be called after the test has
    // ended. It records the path even when it reports failure.
    BrowserLauncher Browser(bool starts) {
        return [this, starts](const std::string& path) {
            opened.push_back(path);
            return starts;
        };
    }
    // MakeTempDir makes the parent, but "cache" itself does not exist yet. Preview has to create
    // it, and a test can put a file in its place.
    std::string root = MakeTempDir() + "/cache";
    TextBuffer buffer;
    ScriptedPrompts prompts;
    std::vector<std::string> opened;
};

TEST_F(PreviewTest, WritesThePageWithALineEndAndOpensIt) {
    buffer.SetText("<P>x</P>\r\n");
    Preview(buffer, root, prompts, Browser(true));
    ASSERT_EQ(opened.size(), 1u);
    // One line end is added even though the page already ends with one.
    EXPECT_EQ(ReadAll(opened[0]), "<P>x</P>\r\n\r\n");
    EXPECT_TRUE(prompts.shown().empty());

    // The next preview replaces the file.
    buffer.SetText("");
    Preview(buffer, root, prompts, Browser(true));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(ReadAll(opened[1]), "\r\n");
}

TEST_F(PreviewTest, NamedPageIsShownFromItsFolderAndLeftAsItIs) {
    const std::string page = MakeTempDir() + "/index.html";
    const std::string text = "<HTML><HEAD></HEAD><IMG SRC=\"a.png\"></HTML>";
    WriteAll(page, text);
    buffer.SetText(text);
    Preview(buffer, root, prompts, Browser(true), page);
    ASSERT_EQ(opened.size(), 1u);
    // The slash is kept, so the folder can serve as a base for relative names: "a.png" is then
    // found beside the page although the preview file lies elsewhere.
    const std::string folder = page.substr(0, page.rfind('/') + 1);
    EXPECT_EQ(ReadAll(opened[0]), "<HTML><HEAD><BASE HREF=\"file://" + folder +
                                      "\"></HEAD><IMG SRC=\"a.png\"></HTML>\r\n");
    EXPECT_EQ(ReadAll(page), text);
    EXPECT_EQ(buffer.Text(), text);
}

TEST_F(PreviewTest, BrowserThatCannotStartIsReported) {
    Preview(buffer, root, prompts, Browser(false));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen");
    // The message must name the file that was handed to the launcher, so the user can still find
    // it.
    EXPECT_NE(prompts.shown()[0].text.find(opened.at(0)), std::string::npos);
}

TEST_F(PreviewTest, FileThatCannotBeWrittenIsReportedAndNothingOpens) {
    // The preview folder's place is taken by a file.
    WriteAll(root, "not a folder");
    Preview(buffer, root, prompts, Browser(true));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen");
    EXPECT_NE(prompts.shown()[0].text.find("preview file " + root), std::string::npos)
        << prompts.shown()[0].text;
}

TEST(About, NamesTheProgramItsVersionAndAuthor) {
    ScriptedPrompts prompts;
    ShowAbout(prompts);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "About Quillfen");
    EXPECT_EQ(prompts.shown()[0].text,
              "Quillfen\nVersion " QUILLFEN_VERSION "\nWritten By Ardwick");
}

}  // namespace
}  // namespace quillfen::testing
