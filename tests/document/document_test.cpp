/*
 * Exercises Document over a plain TextBuffer: when a page counts as saved, which path it holds,
 * and what reading, writing and recovering do to both. Notices from the buffer, such as a key or a
 * caret move, mark the page changed, while the document's own steps set, clear or keep that flag.
 * The fixture gives each test a fresh folder, buffer and document and collects the read and write
 * signals in one list. A write in the background begins with WriteInBackground and ends with
 * FinishWrite, which hands the result to the callback.
 */
#include "document/document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/insert_markup.h"
#include "core/text_buffer.h"
#include "document/document_contract.h"
#include "document/recovery_keeper.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// The typed suite default-constructs this type and asks it for the buffer, so each contract test
// runs on a TextBuffer of its own.
struct TextBufferMaker {
    TextBuffer& buffer() { return text; }
    TextBuffer text;
};
INSTANTIATE_TYPED_TEST_SUITE_P(Text, DocumentContract, TextBufferMaker);

class DocumentTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the document can be connected and the list
    // is ready to be filled. Each signal is stored as its kind and its path, which lets a test
    // compare order and number as well as paths.
    DocumentTest() {
        QObject::connect(&document, &Document::pageRead,
                         [this](const std::string& path) { told.push_back("read " + path); });
        QObject::connect(&document, &Document::pageWritten,
                         [this](const std::string& path) { told.push_back("written " + path); });
    }

    // Must stay ahead of the document, whose initializer builds the recovery folder from it. The
    // buffer and the prompts come before the document for the same reason.
    std::string folder = MakeTempDir();
    TextBuffer buffer;
    ScriptedPrompts prompts;
    Document document{buffer, prompts, RecoveryPlace{.folder = folder + "/recovery"}};
    std::vector<std::string> told;
};

TEST_F(DocumentTest, TheEditorsNoticesAndTheLifecycleStepsSetTheFlag) {
    const std::string page = folder + "/page.html";
    buffer.SetText("<P>a page</P>");
    struct Step {
        const char* name;
        std::function<void()> run;
        bool saved;
    };
    // The steps share one document and run in this order, so an expected value can depend on the
    // steps before it. Start-up comes again after a key to show that it clears the change. A
    // failed ASSERT inside a lambda leaves only that lambda; the loop goes on and still compares
    // the flag.
    const std::vector<Step> steps = {
        {"start-up", [&] { document.Started(); }, true},
        {"a key", [&] { buffer.PressKey(); }, false},
        {"start-up again", [&] { document.Started(); }, true},
        {"a caret move", [&] { ASSERT_TRUE(buffer.SetSelStart(3)); }, false},
        {"a write", [&] { ASSERT_TRUE(document.Write(page)); }, true},
        {"a replacement in the Find window", [&] { document.Edited(); }, false},
        {"a new page", [&] { document.Created(); }, false},
        {"a write again", [&] { ASSERT_TRUE(document.Write(page)); }, true},
        {"a recovered text",
         [&] { document.Recovered(page, "<P>kept</P>", std::nullopt, std::nullopt, false); },
         false},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(document.DocumentSaved(), step.saved) << step.name;
    }
}

TEST_F(DocumentTest, AFailedWriteLeavesTheFlagAndThePath) {
    // The key marks the page changed first; on a page that already counted as saved, the check
    // below could not tell whether the failed write had touched the flag.
    buffer.PressKey();
    ASSERT_FALSE(document.Write(folder + "/no/such/folder/page.html"));
    EXPECT_FALSE(document.DocumentSaved());
    EXPECT_EQ(document.Path(), "");
    EXPECT_TRUE(told.empty());
}

// Open changes the flag only through the caret moves of the load (the
// caret standing at the start, there are none).
TEST_F(DocumentTest, AReadLeavesTheFlagToTheCaretMoves) {
    const std::string page = folder + "/page.html";
    WriteAll(page, "<P>disk</P>");
    document.Started();
    ASSERT_TRUE(document.Read(page));
    EXPECT_TRUE(document.DocumentSaved());
    EXPECT_EQ(buffer.Text(), "<P>disk</P>");

    ASSERT_TRUE(buffer.SetSelStart(4));
    // Clears the change that the caret move to 4 has just set, so the false below can come only
    // from the second read.
    document.Started();
    ASSERT_TRUE(document.Read(page));
    EXPECT_FALSE(document.DocumentSaved()) << "the load put the caret back at the start";
    EXPECT_EQ(document.Path(), page);
    EXPECT_EQ(told, (std::vector<std::string>{"read " + page, "read " + page}));
}

TEST_F(DocumentTest, WritingTellsThePathAndKeepsItForTheRecoveryCopy) {
    const std::string page = folder + "/page.html";
    buffer.SetText("<P>mine</P>");
    ASSERT_TRUE(document.Write(page));
    EXPECT_EQ(ReadAll(page), "<P>mine</P>");
    EXPECT_EQ(document.Path(), page);
    EXPECT_EQ(document.Watch().Path(), page) << "the next save compares with this file";
    EXPECT_EQ(told, std::vector<std::string>{"written " + page});
    document.Created();
    EXPECT_EQ(document.Path(), "") << "a new page has no file";
}

TEST_F(DocumentTest, ARecoveredTextIsReadAsThePagesBytes) {
    // The text comes in as file bytes: the single byte E9 becomes C3 A9 in the buffer, and the
    // format records the charset the page names. The path is taken over as given, without a file
    // having to be there.
    document.Recovered("/pages/old.html", "<meta charset=iso-8859-1>caf\xe9", std::nullopt,
                       std::nullopt, false);
    EXPECT_EQ(buffer.Text(), "<meta charset=iso-8859-1>caf\xc3\xa9");
    EXPECT_EQ(buffer.Format().encoding, Encoding::Iso8859_1);
    EXPECT_EQ(document.Path(), "/pages/old.html");
}

// Steps that change no byte of the page leave the flag as it was, whatever
// caret moves they make.
TEST_F(DocumentTest, StepsThatChangeNoByteKeepTheFlag) {
    buffer.SetText("<P>caf\xc3\xa9</P>\r\n<P>more</P>");
    ASSERT_TRUE(buffer.SetSelStart(20));
    for (const bool saved : {true, false}) {
        // Both starting values are tried, since a step that forced the flag one way would still
        // pass the round that began with that value.
        saved ? document.Started() : document.Edited();
        // ChangedBy runs the step and tells whether it changed the text. A caret move alone gives
        // false, and the change mark that such a move sets elsewhere does not remain.
        EXPECT_FALSE(document.ChangedBy([&] { ASSERT_TRUE(buffer.SetSelStart(2)); }));
        EXPECT_EQ(document.DocumentSaved(), saved);
        // The bytes C3 A9 are two characters in Windows-1252 and one in UTF-8, so the page reads
        // differently in between although its bytes stay the same.
        ASSERT_TRUE(document.Reinterpret(Encoding::Windows1252));
        ASSERT_TRUE(document.Reinterpret(Encoding::Utf8));
        EXPECT_EQ(document.DocumentSaved(), saved) << "choosing an encoding changes no byte";
    }
    document.Started();
    EXPECT_TRUE(document.ChangedBy([&] { buffer.SetSelText("x"); }));
    EXPECT_FALSE(document.DocumentSaved());
}

TEST_F(DocumentTest, AReadAgainLeavesNothingUnsavedOrTheFlagAsItWas) {
    buffer.PressKey();
    EXPECT_TRUE(document.ReadAgain([] { return true; }));
    EXPECT_TRUE(document.DocumentSaved());

    buffer.PressKey();
    bool savedDuringTheRead = false;
    // The page is marked saved before the callback runs and gets its earlier mark back when the
    // callback returns false. The key press above makes that earlier mark "changed", so both
    // halves can be seen.
    EXPECT_FALSE(document.ReadAgain([&] {
        savedDuringTheRead = document.DocumentSaved();
        return false;
    }));
    EXPECT_TRUE(savedDuringTheRead) << "the read asks no save question";
    EXPECT_FALSE(document.DocumentSaved()) << "the text in the editor stays unsaved";
}

// A write in the background saves the page as it was when the write began.
// Nothing changed meanwhile, the page counts as saved and its recovery copy
// goes; a change meanwhile leaves it changed, and the copy stays.
TEST_F(DocumentTest, AWriteInTheBackgroundSavesThePageAsItWasWhenItBegan) {
    const std::string page = folder + "/page.html";
    for (const bool changedMeanwhile : {false, true}) {
        buffer.SetText("<P>before</P>");
        buffer.PressKey();
        // As the editor's notice of a change tells it.
        document.Recovery().Changed();
        document.Recovery().KeepNow();
        // The copy has to exist and hold something before the write begins, or finding it gone at
        // the end would prove nothing.
        const std::string kept = document.Recovery().Store().OwnFile();
        ASSERT_FALSE(ReadAll(kept).empty());
        std::vector<std::string> results;
        ASSERT_TRUE(document.WriteInBackground(page, [&](const IoResult& written) {
            results.push_back(written ? "ok" : written.reason);
        }));
        EXPECT_TRUE(document.Writing());
        if (changedMeanwhile) {
            InsertMarkup(buffer, "typed");
        }
        EXPECT_TRUE(results.empty()) << "told before it was waited for";
        // The callback runs during this call and not before; afterwards Writing is false again.
        document.FinishWrite();
        EXPECT_FALSE(document.Writing());
        EXPECT_EQ(results, std::vector<std::string>{"ok"});
        EXPECT_EQ(ReadAll(page), "<P>before</P>");
        EXPECT_EQ(document.DocumentSaved(), !changedMeanwhile) << changedMeanwhile;
        // access gives 0 when the file exists, so the copy must still be there in exactly the
        // round that typed during the write.
        EXPECT_EQ(access(kept.c_str(), F_OK) == 0, changedMeanwhile) << changedMeanwhile;
    }
}

// The last step before a save (the address line) runs while a UTF-8 page is
// already being written; the file still gets the page as the step left it,
// and the page counts as saved with the step's changes. A page in another
// encoding takes the step before its bytes are made.
TEST_F(DocumentTest, TheStepBeforeAWriteInTheBackgroundEndsUpInTheFile) {
    const std::string page = folder + "/page.html";
    struct Case {
        const char* name;
        Encoding encoding;
        bool changes;
        bool writingDuringTheStep;
        std::string file;
    };
    const Case cases[] = {
        {"a change at the end", Encoding::Utf8, true, true, "<P>before \xC3\xA9</P>now"},
        {"no change", Encoding::Utf8, false, true, "<P>before \xC3\xA9</P>"},
        {"Latin-1", Encoding::Iso8859_1, true, false, "<P>before \xE9</P>now"},
    };
    for (const Case& c : cases) {
        buffer.SetText("<P>before \xC3\xA9</P>");
        buffer.SetFormat({c.encoding, LineEnd::CrLf});
        // Marks the page changed, so that counting as saved at the end must come from the write.
        buffer.PressKey();
        bool writingDuringTheStep = false;
        std::vector<std::string> results;
        ASSERT_TRUE(document.WriteInBackground(
            page,
            [&](const IoResult& written) { results.push_back(written ? "ok" : written.reason); },
            [&]() -> std::optional<Pos> {
                writingDuringTheStep = document.Writing();
                if (!c.changes) {
                    // Raises SelChange as a rewrite of the same line does.
                    buffer.SpliceText(0, 0, {});
                    // No position means that the step changed nothing. The notice raised by the
                    // empty splice must then not leave the page marked as changed.
                    return std::nullopt;
                }
                buffer.SpliceText(buffer.Length(), 0, "now");
                // Gives the place where the change begins: "now" is three long and was added at
                // the end, so it starts three before the new length.
                return buffer.Length() - 3;
            }))
            << c.name;
        document.FinishWrite();
        EXPECT_EQ(results, std::vector<std::string>{"ok"}) << c.name;
        EXPECT_EQ(writingDuringTheStep, c.writingDuringTheStep) << c.name;
        EXPECT_EQ(ReadAll(page), c.file) << c.name;
        EXPECT_TRUE(document.DocumentSaved()) << c.name;
    }
}

TEST_F(DocumentTest, AWriteInTheBackgroundThatFailsSaysWhyAndLeavesThePageChanged) {
    buffer.PressKey();
    std::vector<IoResult> results;
    // The call returns true although the folder does not exist: it tells only that the write was
    // taken on. The failure arrives through the callback, once, with its reason.
    ASSERT_TRUE(
        document.WriteInBackground(folder + "/no/such/folder/page.html",
                                   [&](const IoResult& written) { results.push_back(written); }));
    document.FinishWrite();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    EXPECT_FALSE(results[0].reason.empty());
    EXPECT_FALSE(document.DocumentSaved());
    EXPECT_EQ(document.Path(), "");
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace quillfen::testing
