#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/editor_buffer.h"
#include "core/prompts.h"
#include "maintenance/site_replace.h"
#include "maintenance/site_undo.h"
#include "session/document_session.h"

class QWidget;

namespace quillfen {

class HTML_FindSite;
class HTML_SiteLinks;

// The tools of the Tools menu that work on a whole site rather than the
// page: Find in Site (and Replace there, with its undo), Check Site Links,
// and going from one of their rows to its page.
class SiteTools {
  public:
    // `undoFolder` keeps the pages of the last Replace in Site; empty when
    // no folder is known, and then Replace in Site says so.
    // `changedElsewhere` tells whether another window of the program holds
    // a page with unsaved changes.
    SiteTools(QWidget& window, DocumentSession& session, Prompts& prompts, std::string undoFolder,
              std::function<bool(const std::string&)> changedElsewhere);
    ~SiteTools();

    // Tools > Check Site Links: asks for the folder and shows its report.
    void CheckLinks();
    // Tools > Find in Site: shows its window.
    void FindInSite();
    // Tools > Undo Site Replace.
    void UndoSiteReplace();

    // Opens the page at the start of `line` (from 1), after the usual save
    // question, or only moves there when the page is the one open.
    void OpenAtLine(const std::string& page, std::size_t line);
    // The same for a stretch of the page's text, which is selected.
    void OpenAt(const std::string& page, Pos at, Pos length);

    // The windows once they were shown, null before.
    HTML_SiteLinks* LinksWindow() { return links_.get(); }
    HTML_FindSite* FindWindow() { return find_.get(); }

  private:
    // The folder a site tool starts from: the page's own, else the last one.
    std::string StartFolder() const;
    // Makes the page the open one; false when it is not (cancelled, failed).
    bool Hold(const std::string& page);
    // Whether the page is open with unsaved changes, here or in another
    // window.
    bool HeldWithChanges(const std::string& page) const;
    void Replace(const SiteReplace& found);
    // The page open here was written by a site tool: it is read again.
    void ReloadIfWritten(const std::vector<std::string>& written);

    QWidget& window_;
    DocumentSession& session_;
    Prompts& prompts_;
    SiteUndoStore undo_;
    std::function<bool(const std::string&)> changedElsewhere_;
    std::string lastFolder_;
    std::unique_ptr<HTML_SiteLinks> links_;
    std::unique_ptr<HTML_FindSite> find_;
};

}  // namespace quillfen
