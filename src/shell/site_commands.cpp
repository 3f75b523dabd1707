#include "shell/site_commands.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/page_paths.h"
#include "maintenance/site_update.h"
#include "windows/site_update_dialog.h"

namespace quillfen {
namespace {

constexpr char kTitle[] = "Quillfen - Update Site";

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

// The open page is updated in the editor, as Tools > Update Address does,
// and saved as File > Save does, so that what the editor shows and what the
// file holds stay one.
PageResult UpdateOpenPage(const std::string& path, DocumentSession& session) {
    if (!session.DocumentSaved()) {
        return {path, PageOutcome::Skipped, "it has unsaved changes in the editor"};
    }
    // Unchanged, the editor still holds what the file does.
    if (!session.Page().ChangedBy([&session] { session.UpdateAddressLine(); })) {
        return {path, PageOutcome::Unchanged, {}};
    }
    session.SaveDocument(false);
    if (session.SaveAborted) {
        return {path, PageOutcome::Failed, "it could not be saved"};
    }
    return {path, PageOutcome::Changed, {}};
}

}  // namespace

void UpdateSite(QWidget* parent, Prompts& prompts, const Settings& settings,
                const std::string& today, DocumentSession& session) {
    if (settings.UpAddrChk != 1) {
        prompts.Inform(kTitle, std::string(kAddressLineOff));
        return;
    }
    const std::optional<std::string> folder =
        prompts.ChooseFolder(kTitle, PageFolder(session.CurrentFileName));
    if (!folder) {
        return;
    }
    std::vector<std::string> pages;
    std::vector<PageResult> skipped;
    if (const IoResult found = FindPages(*folder, pages, &skipped); !found) {
        prompts.Inform(kTitle, "Cannot read the folder " + *folder + ": " + found.reason);
        return;
    }

    QProgressDialog progress(QStringLiteral("Updating the address lines…"),
                             QStringLiteral("&Cancel"), 0, static_cast<int>(pages.size()), parent);
    progress.setObjectName(QStringLiteral("Progress"));
    progress.setWindowTitle(QString::fromLatin1(kTitle));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    // The open page goes first, in the editor; the others are written
    // several at a time.
    std::vector<std::string> others;
    std::optional<PageResult> openPage;
    for (const std::string& page : pages) {
        if (!openPage && SameFile(page, session.CurrentFileName)) {
            openPage = UpdateOpenPage(page, session);
        } else {
            others.push_back(page);
        }
    }
    const std::size_t first = openPage ? 1 : 0;
    std::vector<PageResult> results =
        UpdateFiles(others, settings, today, false, [&](std::size_t done) {
            progress.setValue(static_cast<int>(first + done));
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    const bool cancelled = results.size() < others.size();
    if (openPage) {
        results.push_back(std::move(*openPage));
    }
    const std::size_t left = pages.size() - results.size();
    results.insert(results.end(), skipped.begin(), skipped.end());
    std::sort(results.begin(), results.end(),
              [](const PageResult& a, const PageResult& b) { return a.path < b.path; });
    progress.close();

    std::string summary = SummaryLine(results, false);
    if (cancelled) {
        summary += "; cancelled with " + std::to_string(left) + " of " +
                   std::to_string(pages.size()) + " pages left";
    }
    HTML_SiteReport report(summary, results, parent);
    report.exec();
}

}  // namespace quillfen
