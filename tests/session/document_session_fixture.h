/*
 * Gives the session tests a DocumentSession whose surroundings are under the test's control. A
 * test scripts the answers in prompts, sets fields on session and settings, runs a command, then
 * reads the buffer, the files on disk and what was recorded. The Expect functions each check one
 * recorded prompt, pinning its kind, title and wording. Answers have to be scripted before the
 * command that needs them, since the question comes up inside that call.
 */
#pragma once

// A session over an in-memory buffer with scripted prompts, recording the
// captions it sets and the easy-page windows it opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_buffer.h"
#include "session/document_session.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {

inline const std::string kBlankPage =
    "<HTML>\r\n<HEAD>\r\n<TITLE> </TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n\r\n<HR>\r\n"
    "<ADDRESS> </ADDRESS>\r\n</BODY>\r\n</HTML>";
inline const std::string kToday = "Friday, December 20, 1996";

using Kind = ScriptedPrompts::Shown::Kind;

inline void ExpectSaveQuestion(const ScriptedPrompts::Shown& shown) {
    EXPECT_EQ(shown.kind, Kind::YesNoCancel);
    EXPECT_EQ(shown.title, "Quillfen");
    EXPECT_EQ(shown.text, "Do you want to save the current document?");
    EXPECT_EQ(shown.icon, MessageIcon::Question);
    EXPECT_TRUE(shown.yesIsDefault);
}

inline void ExpectDialog(const ScriptedPrompts::Shown& shown, Kind kind, const std::string& title,
                         const std::string& startName) {
    EXPECT_EQ(shown.kind, kind);
    EXPECT_EQ(shown.title, title);
    EXPECT_EQ(shown.text, startName) << "the name the dialog starts from";
}

// "Cannot <verb> <path>: <reason>", with the system's reason not empty.
inline void ExpectFailureMessage(const ScriptedPrompts::Shown& shown, const std::string& verb,
                                 const std::string& path) {
    EXPECT_EQ(shown.kind, Kind::Inform);
    EXPECT_EQ(shown.title, "Quillfen");
    const std::string head = "Cannot " + verb + " " + path + ": ";
    // Stops here on a wrong prefix, because the length check below only means something when the
    // text starts with head.
    ASSERT_TRUE(shown.text.starts_with(head)) << shown.text;
    EXPECT_GT(shown.text.size(), head.size()) << "the reason is missing";
}

class DocumentSessionTest : public ::testing::Test {
  protected:
    // Runs after session is built, so the session has to read settings when a command needs them;
    // tests change them later still. UpAddrChk 0 keeps New and Save from rewriting the ADDRESS
    // element, so saved bytes can be compared with the typed text.
    DocumentSessionTest() {
        settings.Author = "Pat Lee";
        settings.Email = "pat@example.org";
        settings.UpAddrChk = 0;
    }

    // A file with that content in a fresh folder.
    std::string FileWith(const std::string& name, const std::string& content) {
        const std::string path = MakeTempDir() + "/" + name;
        WriteAll(path, content);
        return path;
    }

    // Marks the document modified the way typing does.
    void Type(const std::string& text) {
        buffer.PressKey();
        buffer.SetSelText(text);
    }

    std::vector<Kind> ShownKinds() const {
        std::vector<Kind> kinds;
        for (const auto& shown : prompts.shown()) {
            kinds.push_back(shown.kind);
        }
        return kinds;
    }

    // Members are initialized in this order, and document and session are built from the ones
    // above them, so those two have to stay last.
    TextBuffer buffer;
    Settings settings;
    TitleStore title;
    ScriptedPrompts prompts;
    std::vector<std::string> captions;
    int easyPagesShown = 0;
    // What the easy-page hook puts in the buffer; empty stands for a cancelled window and leaves
    // the buffer as it was.
    std::string easyPageText = "<TITLE>Easy</TITLE><ADDRESS></ADDRESS>";
    Document document{buffer, prompts};
    DocumentSession session{document, settings, title, prompts,
                            SessionHooks{
                                [this](const std::string& caption) { captions.push_back(caption); },
                                [this] {
                                    ++easyPagesShown;
                                    if (!easyPageText.empty()) {
                                        buffer.SetText(easyPageText);
                                    }
                                },
                                [] { return kToday; },
                            }};
};

}  // namespace quillfen::testing
