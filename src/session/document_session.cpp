/*
 * Carries one document through new, open, save and encoding changes, with the editor buffer
 * holding its text. New and Open first go through QuerySaveChanges, which may call SaveDocument;
 * both then look at SaveAborted and stop when it is set. DocumentSaved is cleared by the buffer's
 * key and selection notifications and set again by a successful save. An empty CurrentFileName
 * stands for a page without a name, and a failed read or write leaves the old name in place.
 */
#include "session/document_session.h"

#include <optional>
#include <string_view>
#include <utility>

#include "core/file_io.h"
#include "core/tag_content.h"
#include "maintenance/address_line.h"

namespace quillfen {
namespace {

constexpr std::string_view kProgramTitle = "Quillfen";
constexpr std::string_view kCaptionPrefix = "Quillfen - ";
constexpr std::string_view kNewDocumentCaption = "Quillfen - New Document";
constexpr std::string_view kNewDocumentFileName = "New Document.html";
constexpr std::string_view kSaveQuestion = "Do you want to save the current document?";
constexpr std::string_view kSaveDialogTitle = "Save HTML File";
constexpr std::string_view kOpenDialogTitle = "Open HTML File";

// The page File > New > Html starts from.
constexpr std::string_view kBlankPage =
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE> </TITLE>\r\n"
    "</HEAD>\r\n"
    "<BODY>\r\n"
    "\r\n"
    "\r\n"
    "<HR>\r\n"
    "<ADDRESS> </ADDRESS>\r\n"
    "</BODY>\r\n"
    "</HTML>";

}  // namespace

DocumentSession::DocumentSession(EditorBuffer& buffer, Settings& settings, TitleStore& title,
                                 Prompts& prompts, SessionHooks hooks)
    : buffer_(buffer),
      settings_(settings),
      title_(title),
      prompts_(prompts),
      hooks_(std::move(hooks)) {
    // No text is compared: a key press or a changed selection is enough to mark the page unsaved
    // and bring up the save prompt later.
    buffer_.OnKeyDown([this] { DocumentSaved = false; });
    buffer_.OnSelChange([this] { DocumentSaved = false; });
}

std::string DocumentSession::FileTitle() const {
    return FileNameOf(CurrentFileName);
}

void DocumentSession::ShowCaption() {
    hooks_.setCaption(CurrentFileName.empty() ? std::string(kNewDocumentCaption)
                                              : std::string(kCaptionPrefix) + FileTitle());
}

void DocumentSession::QuerySaveChanges() {
    // Cleared up front, so an abort left by an earlier save cannot stop this New or Open.
    // Answering No leaves it false, and the caller goes on.
    SaveAborted = false;
    if (DocumentSaved) {
        return;
    }
    if (prompts_.AskYesNo(std::string(kProgramTitle), std::string(kSaveQuestion),
                          MessageIcon::Question, true)) {
        SaveDocument(CurrentFileName.empty());
    } else if (hooks_.changesDiscarded) {
        hooks_.changesDiscarded();
    }
}

void DocumentSession::SaveDocument(bool askName) {
    // Done before the write, so that the file gets the refreshed address line.
    if (settings_.UpAddrChk == 1) {
        UpdateAddressLine();
    }
    std::string path = CurrentFileName;
    if (askName) {
        DialogFileName = CurrentFileName;
        std::optional<std::string> chosen =
            prompts_.SaveFileName(std::string(kSaveDialogTitle), DialogFileName);
        if (!chosen) {
            SaveAborted = true;
            return;
        }
        DialogFileName = *chosen;
        path = std::move(*chosen);
    }
    // Asked after the dialog, so the hook sees the path finally chosen.
    if (hooks_.mayWrite && !hooks_.mayWrite(path)) {
        SaveAborted = true;
        return;
    }
    const IoResult written = buffer_.SaveFile(path);
    if (!written) {
        prompts_.Inform(std::string(kProgramTitle), "Cannot save " + path + ": " + written.reason);
        SaveAborted = true;
        return;
    }
    // The path is moved from here, so the steps below must use CurrentFileName. The caption also
    // depends on the new name being in place.
    CurrentFileName = std::move(path);
    DocumentSaved = true;
    ShowCaption();
    if (hooks_.pageWritten) {
        hooks_.pageWritten(CurrentFileName);
    }
}

void DocumentSession::OpenDocument() {
    // A document the user wanted saved stays when that save did not happen.
    QuerySaveChanges();
    if (SaveAborted) {
        return;
    }
    std::string path;
    if (!PendingOpenPath.empty()) {
        // The exchange empties PendingOpenPath, so it serves a single open, even one whose load
        // fails; the next open shows the dialog again.
        path = std::exchange(PendingOpenPath, std::string());
    } else {
        std::optional<std::string> chosen =
            prompts_.OpenFileName(std::string(kOpenDialogTitle), DialogFileName);
        if (!chosen) {
            return;
        }
        DialogFileName = *chosen;
        path = std::move(*chosen);
    }
    const IoResult read = buffer_.LoadFile(path);
    if (!read) {
        prompts_.Inform(std::string(kProgramTitle), "Cannot open " + path + ": " + read.reason);
        return;
    }
    CurrentFileName = std::move(path);
    if (hooks_.pageRead) {
        hooks_.pageRead(CurrentFileName);
    }
    ShowCaption();
    // The title store must be filled before the address line is updated, because UpdateAddressLine
    // takes the title from the store and would otherwise use the previous page's.
    title_.SetText(GetTagContent(buffer_, "TITLE"));
    if (settings_.UpAddrChk == 1) {
        UpdateAddressLine();
    }
}

void DocumentSession::NewDocument(bool easy) {
    QuerySaveChanges();
    if (SaveAborted) {
        return;
    }
    if (easy) {
        hooks_.showEasyPage();
    } else {
        buffer_.SetText(kBlankPage);
        buffer_.SetFormat(kNewPageFormat);
    }
    // Undo does not reach back into the page that was there before.
    buffer_.ClearUndoHistory();
    title_.SetText(GetTagContent(buffer_, "TITLE"));
    if (settings_.UpAddrChk == 1) {
        UpdateAddressLine();
    }
    // Set after the buffer changes above. A new page counts as unsaved from the start, so leaving
    // it untouched still brings up the save prompt.
    DocumentSaved = false;
    CurrentFileName.clear();
    DialogFileName = kNewDocumentFileName;
    ShowCaption();
}

void DocumentSession::ChangeEncoding(Encoding encoding) {
    // Kept because a selection notification during Reinterpret would clear DocumentSaved, although
    // the bytes to be saved are the same.
    const bool saved = DocumentSaved;
    if (!buffer_.Reinterpret(encoding)) {
        prompts_.Inform(std::string(kProgramTitle), "This page cannot be shown in " +
                                                        std::string(EncodingName(encoding)) +
                                                        " without changing its bytes.");
        return;
    }
    DocumentSaved = saved;
}

void DocumentSession::UpdateAddressLine() {
    // The namespace is spelled out to reach the free function; the plain name would find this
    // member and hide it.
    quillfen::UpdateAddressLine(buffer_, settings_, title_.Text(), hooks_.today());
}

}  // namespace quillfen
