#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/editor_buffer.h"
#include "core/prompts.h"
#include "core/title_store.h"
#include "document/document.h"
#include "settings/settings.h"

namespace quillfen {

// What the session needs from the program around it.
struct SessionHooks {
    // Sets the main window's caption.
    std::function<void(const std::string&)> setCaption;
    // Shows the Create New Page window modally (File > New > Easy Html).
    std::function<void()> showEasyPage;
    // Today's date as the address line writes it.
    std::function<std::string()> today;
    // Asked before a page is read: true when another window of the program
    // holds it and was brought forward instead, and the open ends there.
    // May be null.
    std::function<bool(const std::string&)> heldElsewhere = nullptr;
};

// The commands of the one open document's life: New, Open, Save, Save As,
// the save prompt, the reload of a page changed on disk and the window
// caption, over the document that holds the page.
class DocumentSession {
  public:
    DocumentSession(Document& document, Settings& settings, TitleStore& title, Prompts& prompts,
                    SessionHooks hooks);
    DocumentSession(const DocumentSession&) = delete;
    DocumentSession& operator=(const DocumentSession&) = delete;

    std::string CurrentFileName;
    bool SaveAborted = false;
    std::string PendingOpenPath;
    // The file dialog's name field, kept between uses.
    std::string DialogFileName;

    // The file name part of CurrentFileName.
    std::string FileTitle() const;
    // Puts the caption for the current file name (or the unnamed page) on
    // the window.
    void ShowCaption();
    // Whether the page holds no unsaved changes; the document keeps it.
    bool DocumentSaved() const { return document_.DocumentSaved(); }
    // "Do you want to save the current document?" when the page has unsaved
    // changes: Yes saves, No lets them go, Cancel (also Esc) keeps them.
    // SaveAborted tells the command that asked to stop: after Cancel, or a
    // save that did not happen.
    void QuerySaveChanges();
    // With `inBackground`, a page saved under its name is written on a
    // thread of its own and the window goes on answering keys: what it says
    // when the write fails, and the caption, come once the disk is done
    // (see Document::WriteInBackground), and every command that asks about
    // the page waits for that first.
    void SaveDocument(bool askName, bool inBackground = false);
    void OpenDocument();
    void NewDocument(bool easy);
    // At start-up: offers the texts earlier runs left behind. A text taken
    // becomes the page, under its page's name, and the page named on the
    // command line is not opened when it is that page. True when a text was
    // recovered.
    bool RecoverAtStartup();
    // The main window became active: asks whether to read again a page
    // another program changed on disk, and does so as File > Open would,
    // without the save question; unsaved changes are kept aside for recovery
    // first.
    void CheckPageOnDisk();
    // Rewrites the ADDRESS element from the title store and the settings;
    // returns where the text changed first, if it did.
    std::optional<Pos> UpdateAddressLine();

    // The encoding the page is read and written in.
    Encoding PageEncoding() const { return buffer_.Format().encoding; }
    // View > Encoding: shows the page's bytes decoded as `encoding`. The
    // bytes a save writes stay the same, and so does `DocumentSaved`. Tells
    // the user, and changes nothing, when that encoding cannot carry them.
    void ChangeEncoding(Encoding encoding);
    // View > Encoding > Convert to UTF-8…: after the user's yes, the page's
    // META charset (when it has one) says UTF-8 and the page is written in
    // UTF-8 from then on, every character as it is shown.
    void ConvertToUtf8();

    EditorBuffer& Buffer() { return buffer_; }
    Document& Page() { return document_; }

  private:
    // A save of `path` failed: the user is told why.
    void SaveFailed(const std::string& path, const IoResult& written);
    // OpenDocument; true when the page was read. `askedAboutText` when the
    // pending page was already let through OpenAnyway.
    bool Open(bool askedAboutText = false);
    // Whether to go on with opening `path`: it looks like text, or the user
    // said to open it all the same.
    bool OpenAnyway(const std::string& path);

    Document& document_;
    EditorBuffer& buffer_;
    Settings& settings_;
    TitleStore& title_;
    Prompts& prompts_;
    SessionHooks hooks_;
};

}  // namespace quillfen
