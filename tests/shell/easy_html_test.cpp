/*
 * Runs the Easy Html kind of New on a session over an in-memory buffer, with scripted prompts and
 * the real Create New Page window. The first pass closes the window with Command1 and the second
 * fills it in and presses Command2, starting from the state the first one left.
 */
#include <QAbstractButton>

#include "core/easy_page.h"
#include "core/text_buffer.h"
#include "core/title_store.h"
#include "session/document_session.h"
#include "settings/settings.h"
#include "support/modal_script.h"
#include "support/scripted_prompts.h"
#include "windows/newpage_dialog.h"

namespace quillfen::testing {
namespace {

// File > New > Easy Html: whichever way the window closes, the document that
// stands in the editor afterwards is a new, unnamed one.
TEST(EasyHtml, MakesAnUnnamedDocumentAlsoAfterCancel) {
    TextBuffer buffer;
    // Without the focus at the start, HasFocus further down shows that making the document gave it
    // back.
    buffer.LoseFocus();
    Settings settings;
    settings.UpAddrChk = 0;
    TitleStore title;
    ScriptedPrompts prompts;
    std::string caption;
    Document document(buffer, prompts);
    // The callbacks hold the locals by reference, so the session is declared after everything they
    // use.
    DocumentSession session(document, settings, title, prompts,
                            {[&](const std::string& text) { caption = text; },
                             [&] { ShowNewPage(nullptr, buffer); }, [] { return "today"; }});
    const std::string old = "<HTML><TITLE>Old</TITLE></HTML>";
    buffer.SetText(old);
    session.CurrentFileName = "/tmp/old.html";
    session.Page().Started();

    DriveModal([&] { session.NewDocument(true); },
               [&](QDialog& dialog) { Find<QAbstractButton>(dialog, "Command1")->click(); });
    EXPECT_EQ(buffer.Text(), old);
    EXPECT_EQ(caption, "Quillfen - New Document");
    EXPECT_EQ(session.CurrentFileName, "");
    // The text is the old one, but it now belongs to no file and so counts as unsaved.
    EXPECT_FALSE(session.DocumentSaved());
    EXPECT_EQ(title.Text(), "Old");
    EXPECT_TRUE(buffer.HasFocus());

    // The cancelled pass left the page unsaved; marking it as just started keeps a save question
    // out of the second pass.
    session.Page().Started();
    DriveModal([&] { session.NewDocument(true); },
               [&](QDialog& dialog) {
                   Type("Hi");
                   Find<QAbstractButton>(dialog, "Command2")->click();
               });
    EXPECT_EQ(buffer.Text(), EasyPage("Hi", ""));
    EXPECT_EQ(title.Text(), "Hi");
    EXPECT_TRUE(prompts.shown().empty());
}

}  // namespace
}  // namespace quillfen::testing
