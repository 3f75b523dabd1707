/*
 * Gives each test a fresh document session whose surroundings it can steer and inspect. A test
 * sets up the buffer, settings and prompts, drives the session, then looks at the buffer, the
 * captions and the prompts shown. The clock and the easy-page window are replaced by hooks that
 * work on the fixture's own members.
 */
#pragma once

// A session over an in-memory buffer with scripted prompts, recording the
// captions it sets and the easy-page windows it opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document_session.h"
#include "core/text_buffer.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {

// Compared byte for byte: line breaks are CR LF, and none follows the closing HTML tag.
inline const std::string kBlankPage =
    "<HTML>\r\n<HEAD>\r\n<TITLE> </TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n\r\n<HR>\r\n"
    "<ADDRESS> </ADDRESS>\r\n</BODY>\r\n</HTML>";
inline const std::string kToday = "Friday, December 20, 1996";

class DocumentSessionTest : public ::testing::Test {
  protected:
    DocumentSessionTest() {
        // This body runs after all members are built, so the session's constructor does not see
        // these values yet.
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

    using Kind = ScriptedPrompts::Shown::Kind;
    std::vector<Kind> ShownKinds() const {
        std::vector<Kind> kinds;
        for (const auto& shown : prompts.shown()) {
            kinds.push_back(shown.kind);
        }
        return kinds;
    }

    TextBuffer buffer;
    Settings settings;
    TitleStore title;
    ScriptedPrompts prompts;
    std::vector<std::string> captions;
    int easyPagesShown = 0;
    std::string easyPageText = "<TITLE>Easy</TITLE><ADDRESS></ADDRESS>";
    // Declared last because its initializer uses the members above, and the hooks reach them
    // through this. They are therefore built before the session and destroyed after it.
    DocumentSession session{buffer, settings, title, prompts,
                            SessionHooks{
                                [this](const std::string& caption) { captions.push_back(caption); },
                                [this] {
                                    ++easyPagesShown;
                                    // With an empty easyPageText the window still counts as shown
                                    // but leaves the buffer as it was.
                                    if (!easyPageText.empty()) {
                                        buffer.SetText(easyPageText);
                                    }
                                },
                                [] { return kToday; },
                            }};
};

}  // namespace quillfen::testing
