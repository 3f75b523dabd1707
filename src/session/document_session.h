#pragma once

#include <functional>
#include <string>

#include "core/editor_buffer.h"
#include "core/prompts.h"
#include "core/title_store.h"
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
    // Each of these may be null. Asked before the page is written to the
    // path; false cancels the save.
    std::function<bool(const std::string&)> mayWrite = nullptr;
    // Told after the page was read from, or written to, the path.
    std::function<void(const std::string&)> pageRead = nullptr;
    std::function<void(const std::string&)> pageWritten = nullptr;
    // Told when the user let the unsaved changes go at the save prompt.
    std::function<void()> changesDiscarded = nullptr;
};

// The life of the one open document: New, Open, Save, Save As, the modified
// state, the save prompt and the window caption.
class DocumentSession {
  public:
    DocumentSession(EditorBuffer& buffer, Settings& settings, TitleStore& title, Prompts& prompts,
                    SessionHooks hooks);
    // The buffer's notifications refer to this object, so it stays in place.
    DocumentSession(const DocumentSession&) = delete;
    DocumentSession& operator=(const DocumentSession&) = delete;

    std::string CurrentFileName;
    bool DocumentSaved = true;
    bool SaveAborted = false;
    std::string PendingOpenPath;
    // The file dialog's name field, kept between uses.
    std::string DialogFileName;

    // The file name part of CurrentFileName.
    std::string FileTitle() const;
    // Puts the caption for the current file name (or the unnamed page) on
    // the window.
    void ShowCaption();
    void QuerySaveChanges();
    void SaveDocument(bool askName);
    void OpenDocument();
    void NewDocument(bool easy);
    // Rewrites the ADDRESS element from the title store and the settings.
    void UpdateAddressLine();

    // The encoding the page is read and written in.
    Encoding PageEncoding() const { return buffer_.Format().encoding; }
    // View > Encoding: shows the page's bytes decoded as `encoding`. The
    // bytes a save writes stay the same, and so does DocumentSaved. Tells
    // the user, and changes nothing, when that encoding cannot carry them.
    void ChangeEncoding(Encoding encoding);

    EditorBuffer& Buffer() { return buffer_; }

  private:
    EditorBuffer& buffer_;
    Settings& settings_;
    TitleStore& title_;
    Prompts& prompts_;
    SessionHooks hooks_;
};

}  // namespace quillfen
