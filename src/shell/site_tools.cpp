/*
 * Runs the tools that work on a whole site and ties them to the page open in the session. The find
 * and links windows are made on first use and then kept; their callbacks lead back here to open a
 * page or start a replace. Going to a page passes through Hold, which opens it and checks that it
 * is really there before the selection is moved. Replace and undo hand HeldWithChanges to the code
 * that writes, then read the open page again if it was among the pages written.
 */
#include "shell/site_tools.h"

#include <QWidget>
#include <optional>

#include "core/file_identity.h"
#include "core/line_ends.h"
#include "core/page_paths.h"
#include "windows/site_find_window.h"
#include "windows/site_links_window.h"
#include "windows/site_replace_dialog.h"

namespace quillfen {
namespace {

constexpr char kReplaceTitle[] = "Quillfen - Replace in Site";
constexpr char kUndoTitle[] = "Quillfen - Undo Site Replace";
// Pages named in a message before the rest are only counted.
constexpr std::size_t kPagesNamed = 20;

// Two names match when device and inode agree, so different spellings of a path and hard links
// count as one file. A file whose identity cannot be read matches nothing.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    const std::optional<FileIdentity> first = ReadFileIdentity(a);
    const std::optional<FileIdentity> second = ReadFileIdentity(b);
    return first && second && first->device == second->device && first->inode == second->inode;
}

// Gives "1 page" but "0 pages" and "2 pages".
std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

// The lines, the first few of them, and how many more there are.
std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    // Each line starts with its own line break, so the result can follow a heading directly. For
    // 23 lines it names 20 and ends with "and 3 more".
    for (std::size_t i = 0; i < lines.size() && i < kPagesNamed; ++i) {
        text += "\n" + lines[i];
    }
    if (lines.size() > kPagesNamed) {
        text += "\nand " + std::to_string(lines.size() - kPagesNamed) + " more";
    }
    return text;
}

}  // namespace

SiteTools::SiteTools(QWidget& window, DocumentSession& session, Prompts& prompts,
                     std::string undoFolder,
                     std::function<bool(const std::string&)> changedElsewhere)
    : window_(window),
      session_(session),
      prompts_(prompts),
      undo_(std::move(undoFolder)),
      changedElsewhere_(std::move(changedElsewhere)) {}

// Defined here, where the window classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete.
SiteTools::~SiteTools() = default;

std::string SiteTools::StartFolder() const {
    const std::string folder = PageFolder(session_.CurrentFileName);
    // Still empty when the page has no folder and none was chosen yet.
    return folder.empty() ? lastFolder_ : folder;
}

void SiteTools::CheckLinks() {
    const std::optional<std::string> folder =
        prompts_.ChooseFolder("Quillfen - Check Site Links", StartFolder());
    if (!folder) {
        return;
    }
    lastFolder_ = *folder;
    // Later checks reuse the same window and only give it the new folder.
    if (!links_) {
        links_ = std::make_unique<HTML_SiteLinks>(
            [this](const std::string& page, std::size_t line) { OpenAtLine(page, line); },
            &window_);
    }
    links_->CheckNow(*folder);
}

void SiteTools::FindInSite() {
    // The hooks are set once, with the window, and call back into this object for as long as the
    // window exists.
    if (!find_) {
        HTML_FindSite::Hooks hooks;
        hooks.open = [this](const std::string& page, Pos at, Pos length) {
            OpenAt(page, at, length);
        };
        hooks.chooseFolder = [this](const std::string& start) {
            std::optional<std::string> folder =
                prompts_.ChooseFolder("Quillfen - Find in Site", start);
            // A cancelled choice leaves the remembered folder as it was.
            if (folder) {
                lastFolder_ = *folder;
            }
            return folder;
        };
        hooks.replace = [this](const SiteReplace& found) { Replace(found); };
        find_ = std::make_unique<HTML_FindSite>(std::move(hooks), &window_);
    }
    find_->Present(StartFolder());
}

bool SiteTools::Hold(const std::string& page) {
    if (SameFile(page, session_.CurrentFileName)) {
        return true;
    }
    // The session takes the path to open from this field. It is cleared afterwards whatever came
    // of the open, so that it is not left for a later one.
    session_.PendingOpenPath = page;
    session_.OpenDocument();
    session_.PendingOpenPath.clear();
    // OpenDocument's outcome is judged by the page the session now has, which covers a cancelled
    // save question and a failed read alike.
    return SameFile(page, session_.CurrentFileName);
}

bool SiteTools::HeldWithChanges(const std::string& page) const {
    if (SameFile(page, session_.CurrentFileName)) {
        return !session_.DocumentSaved();
    }
    // An empty callback counts as no other window holding the page.
    return changedElsewhere_ && changedElsewhere_(page);
}

void SiteTools::OpenAtLine(const std::string& page, std::size_t line) {
    if (!Hold(page)) {
        return;
    }
    const std::size_t at = LineStartOf(session_.Buffer().TextView(), line > 0 ? line - 1 : 0);
    OpenAt(page, static_cast<Pos>(at), 0);
}

void SiteTools::OpenAt(const std::string& page, Pos at, Pos length) {
    // Coming from OpenAtLine, this finds the page already open and returns at once.
    if (!Hold(page)) {
        return;
    }
    EditorBuffer& buffer = session_.Buffer();
    // The length belongs to the new start, so nothing is selected when the start is refused.
    if (buffer.SetSelStart(at)) {
        static_cast<void>(buffer.SetSelLength(length));
    }
    // The call usually comes from a tool window, so the main window is brought forward before the
    // editor takes the focus.
    window_.raise();
    window_.activateWindow();
    buffer.SetFocus();
}

void SiteTools::Replace(const SiteReplace& found) {
    // Checked before the user is asked anything, because the pages could not be kept for undoing.
    if (undo_.Folder().empty()) {
        prompts_.Inform(kReplaceTitle,
                        "Quillfen cannot find your folders (HOME does not name one), so it cannot "
                        "keep the pages for Undo Site Replace and replaces nothing.");
        return;
    }
    HTML_SiteReplace list(found.pages, &window_);
    if (list.exec() != QDialog::Accepted) {
        return;
    }
    // The search itself stays as found; only the pages are narrowed to those ticked in the list.
    SiteReplace job = found;
    job.pages = list.Chosen();
    // Counted again over the chosen pages: of pages with 3, 4 and 5 matches, choosing the first
    // two asks about 7.
    std::size_t matches = 0;
    for (const ReplacePage& page : job.pages) {
        matches += page.matches;
    }
    // An empty choice ends here without a question.
    if (job.pages.empty() ||
        !prompts_.AskYesNo(kReplaceTitle,
                           "Replace " + std::to_string(matches) + " matches in " +
                               std::to_string(job.pages.size()) + " pages?",
                           MessageIcon::Question, false)) {
        return;
    }
    ReplaceOutcome outcome;
    const IoResult done = ReplaceInSite(
        job, undo_, [this](const std::string& page) { return HeldWithChanges(page); }, outcome);
    if (!done) {
        prompts_.Inform(kReplaceTitle, done.reason);
        return;
    }
    std::vector<std::string> written;
    for (const ReplacePage& page : outcome.replaced) {
        written.push_back(page.path);
    }
    // Done before the message, so the editor already shows the new text behind it.
    ReloadIfWritten(written);
    std::string text = "Replaced " + Counted(outcome.matches, "match", "matches") + " in " +
                       Counted(outcome.replaced.size(), "page", "pages") + ".";
    if (!outcome.left.empty()) {
        std::vector<std::string> lines;
        for (const SkippedFile& left : outcome.left) {
            lines.push_back(left.relative + ": " + left.reason);
        }
        text += "\n\nLeft as they were:" + Listed(lines);
    }
    prompts_.Inform(kReplaceTitle, text);
    // The rows found earlier describe the text before the replace, so the search is run again.
    if (find_) {
        find_->Search();
    }
}

void SiteTools::UndoSiteReplace() {
    // Without a folder no run can have been kept, so both cases get the same answer.
    if (undo_.Folder().empty() || !undo_.HasRun()) {
        prompts_.Inform(kUndoTitle, "There is no Replace in Site to undo.");
        return;
    }
    SiteUndoOutcome outcome;
    if (const IoResult undone =
            undo_.Undo([this](const std::string& page) { return HeldWithChanges(page); }, outcome);
        !undone) {
        prompts_.Inform(kUndoTitle, "The pages could not be put back: " + undone.reason);
        return;
    }
    // The open page may be one of those put back, and the editor would go on showing the replaced
    // text.
    ReloadIfWritten(outcome.restored);
    std::string text = "Put back " + Counted(outcome.restored.size(), "page", "pages") + ".";
    if (!outcome.left.empty()) {
        std::vector<std::string> lines;
        for (const auto& [page, reason] : outcome.left) {
            lines.push_back(page + ": " + reason);
        }
        text += "\n\nLeft alone:" + Listed(lines);
    }
    prompts_.Inform(kUndoTitle, text);
}

void SiteTools::ReloadIfWritten(const std::vector<std::string>& written) {
    for (const std::string& page : written) {
        // A page with unsaved changes is not read again, as that would put them at stake. The
        // session holds one page, so the first match ends the search.
        if (session_.DocumentSaved() && SameFile(page, session_.CurrentFileName)) {
            session_.PendingOpenPath = session_.CurrentFileName;
            session_.OpenDocument();
            return;
        }
    }
}

}  // namespace quillfen
