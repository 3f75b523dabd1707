#include "session/document_session.h"

#include <sys/stat.h>

#include <optional>
#include <string_view>
#include <utility>

#include "core/encoding_detect.h"
#include "core/file_io.h"
#include "core/tag_content.h"
#include "core/text_sniff.h"
#include "document/recovery_keeper.h"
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

// Whether two paths name one file.
bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

DocumentSession::DocumentSession(Document& document, Settings& settings, TitleStore& title,
                                 Prompts& prompts, SessionHooks hooks)
    : document_(document),
      buffer_(document.Buffer()),
      settings_(settings),
      title_(title),
      prompts_(prompts),
      hooks_(std::move(hooks)) {}

std::string DocumentSession::FileTitle() const {
    return FileNameOf(CurrentFileName);
}

void DocumentSession::ShowCaption() {
    hooks_.setCaption(CurrentFileName.empty() ? std::string(kNewDocumentCaption)
                                              : std::string(kCaptionPrefix) + FileTitle());
}

void DocumentSession::QuerySaveChanges() {
    // A save under way decides whether there is anything to ask about.
    document_.FinishWrite();
    SaveAborted = false;
    if (DocumentSaved()) {
        return;
    }
    switch (prompts_.AskYesNoCancel(std::string(kProgramTitle), std::string(kSaveQuestion),
                                    MessageIcon::Question)) {
        case Answer::Yes:
            SaveDocument(CurrentFileName.empty());
            break;
        case Answer::No:
            document_.ChangesDiscarded();
            break;
        case Answer::Cancel:
            // The command that asked stops; the page, its changed flag and
            // its recovery copy stay as they are.
            SaveAborted = true;
            break;
    }
}

void DocumentSession::SaveDocument(bool askName, bool inBackground) {
    // A save under way changes the file the check below looks at.
    document_.FinishWrite();
    std::string path = CurrentFileName;
    // A named page that no other program changed starts to be written at
    // once, its address line rewritten while the first bytes go: the file
    // gets the page as it is after that, as if it came first.
    const bool addressWhileWriting =
        inBackground && !askName && !document_.Watch().ChangedOnDisk(path);
    if (!addressWhileWriting && settings_.UpAddrChk == 1) {
        UpdateAddressLine();
    }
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
    if (!document_.MayWrite(path)) {
        SaveAborted = true;
        return;
    }
    if (inBackground && !askName) {
        const auto addressLine = [this]() -> std::optional<Pos> {
            if (settings_.UpAddrChk != 1) {
                return std::nullopt;
            }
            return UpdateAddressLine();
        };
        const IoResult started = document_.WriteInBackground(
            path,
            [this, path](const IoResult& written) {
                if (!written) {
                    SaveFailed(path, written);
                    return;
                }
                CurrentFileName = path;
                ShowCaption();
            },
            addressWhileWriting ? std::function<std::optional<Pos>()>(addressLine) : nullptr);
        if (!started) {
            SaveFailed(path, started);
        }
        return;
    }
    const IoResult written = document_.Write(path);
    if (!written) {
        SaveFailed(path, written);
        return;
    }
    CurrentFileName = std::move(path);
    ShowCaption();
}

void DocumentSession::SaveFailed(const std::string& path, const IoResult& written) {
    // The caret goes to a character the page's encoding cannot write.
    if (const std::optional<Pos> at = buffer_.UnwritableAt()) {
        static_cast<void>(buffer_.SetSelStart(*at));
    }
    prompts_.Inform(std::string(kProgramTitle), "Cannot save " + path + ": " + written.reason);
    SaveAborted = true;
}

void DocumentSession::OpenDocument() {
    // Held by another window: no question about this one's changes.
    if (!PendingOpenPath.empty() && hooks_.heldElsewhere && hooks_.heldElsewhere(PendingOpenPath)) {
        PendingOpenPath.clear();
        return;
    }
    // A file that is not text is asked about before the page's own question.
    const bool named = !PendingOpenPath.empty();
    if (named && !OpenAnyway(PendingOpenPath)) {
        PendingOpenPath.clear();
        return;
    }
    // A document the user wanted saved stays when that save did not happen.
    QuerySaveChanges();
    if (SaveAborted) {
        return;
    }
    Open(named);
}

bool DocumentSession::OpenAnyway(const std::string& path) {
    const std::optional<std::string> start = ReadFileStart(path, kTextSniffBytes);
    // A file that cannot be read is reported by the read itself.
    if (!start || LooksLikeText(*start)) {
        return true;
    }
    return prompts_.AskYesNo(std::string(kProgramTitle),
                             FileNameOf(path) + " does not look like a text file. Open it anyway?",
                             MessageIcon::Question, false);
}

bool DocumentSession::Open(bool askedAboutText) {
    std::string path;
    if (!PendingOpenPath.empty()) {
        path = std::exchange(PendingOpenPath, std::string());
        if (!askedAboutText && !OpenAnyway(path)) {
            return false;
        }
    } else {
        std::optional<std::string> chosen =
            prompts_.OpenFileName(std::string(kOpenDialogTitle), DialogFileName);
        if (!chosen) {
            return false;
        }
        DialogFileName = *chosen;
        path = std::move(*chosen);
        if ((hooks_.heldElsewhere && hooks_.heldElsewhere(path)) || !OpenAnyway(path)) {
            return false;
        }
    }
    const IoResult read = document_.Read(path);
    if (!read) {
        prompts_.Inform(std::string(kProgramTitle), "Cannot open " + path + ": " + read.reason);
        return false;
    }
    CurrentFileName = std::move(path);
    ShowCaption();
    title_.SetText(GetTagContent(buffer_, "TITLE"));
    if (settings_.UpAddrChk == 1) {
        UpdateAddressLine();
    }
    return true;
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
    document_.Created();
    CurrentFileName.clear();
    DialogFileName = kNewDocumentFileName;
    ShowCaption();
}

bool DocumentSession::RecoverAtStartup() {
    const std::optional<std::string> page = document_.Recovery().OfferAtStartup();
    if (!page) {
        return false;
    }
    CurrentFileName = *page;
    title_.SetText(GetTagContent(buffer_, "TITLE"));
    ShowCaption();
    // The page named on the command line is this one: it is not read again.
    if (!page->empty() && !PendingOpenPath.empty() && SameFile(*page, PendingOpenPath)) {
        PendingOpenPath.clear();
    }
    return true;
}

void DocumentSession::CheckPageOnDisk() {
    // The page's own save is changing the file: it is looked at again once
    // that is done.
    if (document_.Writing()) {
        return;
    }
    if (document_.Watch().CheckOnActivation(CurrentFileName) != PageWatch::Activation::Reload) {
        return;
    }
    static_cast<void>(document_.ReadAgain([this] {
        PendingOpenPath = CurrentFileName;
        // As File > Open, whose question finds nothing unsaved.
        QuerySaveChanges();
        return Open();
    }));
}

void DocumentSession::ChangeEncoding(Encoding encoding) {
    if (!document_.Reinterpret(encoding)) {
        prompts_.Inform(std::string(kProgramTitle), "This page cannot be shown in " +
                                                        std::string(EncodingName(encoding)) +
                                                        " without changing its bytes.");
    }
}

void DocumentSession::ConvertToUtf8() {
    const std::optional<CharsetPlace> declared = DeclaredCharsetPlace(buffer_.TextView());
    const bool relabel = declared && declared->encoding != Encoding::Utf8;
    if (PageEncoding() == Encoding::Utf8 && !relabel) {
        prompts_.Inform(std::string(kProgramTitle), "The page is in UTF-8 already.");
        return;
    }
    if (!prompts_.AskYesNo(std::string(kProgramTitle),
                           "Convert the page to UTF-8? Every character stays as it is shown; " +
                               std::string(relabel ? "its META charset becomes UTF-8 and " : "") +
                               "the page is saved in UTF-8 from now on.",
                           MessageIcon::Question, true)) {
        return;
    }
    buffer_.SetFormat({Encoding::Utf8, buffer_.Format().lineEnd});
    if (relabel) {
        buffer_.SpliceText(static_cast<Pos>(declared->start), static_cast<Pos>(declared->length),
                           "UTF-8");
    }
    document_.Edited();
    ShowCaption();
}

std::optional<Pos> DocumentSession::UpdateAddressLine() {
    return quillfen::UpdateAddressLine(buffer_, settings_, title_.Text(), hooks_.today());
}

}  // namespace quillfen
