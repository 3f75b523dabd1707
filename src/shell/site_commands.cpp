/*
 * Updates the address lines of a whole folder in two passes: a dry run that finds which pages
 * would change, then, once the user accepts the list, the writing. UpdateUnderProgress carries
 * both passes, so both can be cancelled. The page open in the session is kept apart and goes
 * through UpdateOpenPage, so its file is not rewritten behind the editor. Results of both passes
 * and pages skipped on the way are merged and sorted by path for the final report.
 */
#include "shell/site_commands.h"

#include <QCoreApplication>
#include <QDialog>
#include <QProgressDialog>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "core/page_paths.h"
#include "maintenance/site_update.h"
#include "windows/site_update_dialog.h"

namespace quillfen {
namespace {

constexpr char kTitle[] = "Quillfen - Update Site";
constexpr char kUnsavedInEditor[] = "it has unsaved changes in the editor";

// Asks the file system rather than comparing names, so two spellings of one path match. An empty
// name matches nothing, and with the error code a file that cannot be looked up gives false
// instead of an exception.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

void SortByPath(std::vector<PageResult>& results) {
    std::sort(results.begin(), results.end(),
              [](const PageResult& a, const PageResult& b) { return a.path < b.path; });
}

// The open page is updated in the editor, as Tools > Update Address does,
// and saved as File > Save does, so that what the editor shows and what the
// file holds stay one.
PageResult UpdateOpenPage(const std::string& path, DocumentSession& session) {
    // Saving would write the user's own edits along with the address line, so a page that has any
    // is left alone.
    if (!session.DocumentSaved()) {
        return {path, PageOutcome::Skipped, kUnsavedInEditor};
    }
    // Unchanged, the editor still holds what the file does.
    if (!session.Page().ChangedBy([&session] { session.UpdateAddressLine(); })) {
        return {path, PageOutcome::Unchanged, {}};
    }
    // SaveDocument returns nothing used here; SaveAborted, read right after it, tells how it went.
    // On failure the new address line is not taken back out of the editor.
    session.SaveDocument(false);
    if (session.SaveAborted) {
        return {path, PageOutcome::Failed, "it could not be saved"};
    }
    return {path, PageOutcome::Changed, {}};
}

// UpdateFiles over `paths` under a progress window whose Cancel stops it;
// `done` pages of `total` were dealt with before. `cancelled` tells whether
// the user stopped it before the last page.
std::vector<PageResult> UpdateUnderProgress(QWidget* parent, const QString& label,
                                            const std::vector<std::string>& paths,
                                            const Settings& settings, const std::string& today,
                                            bool dryRun, std::size_t done, std::size_t total,
                                            bool& cancelled) {
    // The range covers `total`, not just `paths`: with 5 pages to change and the open one already
    // done, a count of 3 puts the bar at 4 of 5.
    QProgressDialog progress(label, QStringLiteral("&Cancel"), 0, static_cast<int>(total), parent);
    progress.setObjectName(QStringLiteral("Progress"));
    progress.setWindowTitle(QString::fromLatin1(kTitle));
    progress.setWindowModality(Qt::WindowModal);
    // Shows the window at once instead of after Qt's usual delay.
    progress.setMinimumDuration(0);
    // Reaching the maximum would otherwise reset and hide the dialog, and a reset makes
    // wasCanceled() forget a click on Cancel.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    std::vector<PageResult> results =
        UpdateFiles(paths, settings, today, dryRun, [&](std::size_t now) {
            progress.setValue(static_cast<int>(done + now));
            // Delivers a waiting click on Cancel before wasCanceled() is read; returning false
            // asks UpdateFiles to stop.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    // Taken from the missing results and not from the button, so a click that comes after the last
    // page does not count as cancelling. With no paths it is false.
    cancelled = results.size() < paths.size();
    progress.close();
    return results;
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
    // Pages the search had to pass over land in `skipped` and turn up again in the report; a
    // failure of the search itself ends the command.
    if (const IoResult found = FindPages(*folder, pages, &skipped); !found) {
        prompts.Inform(kTitle, "Cannot read the folder " + *folder + ": " + found.reason);
        return;
    }

    // First what would change, as --update-address --dry-run finds it; the
    // open page with unsaved changes is left to the user.
    std::optional<std::string> openPage;
    std::vector<std::string> toRead;
    for (const std::string& page : pages) {
        // Once the open page is found, the file system is not asked about the remaining pages.
        if (!openPage && SameFile(page, session.CurrentFileName)) {
            openPage = page;
            if (!session.DocumentSaved()) {
                // Left out of `toRead`, the page gets no result from the dry run and so cannot
                // reach `toChange`; this entry is what keeps it in the report.
                skipped.push_back({page, PageOutcome::Skipped, kUnsavedInEditor});
                continue;
            }
        }
        toRead.push_back(page);
    }
    bool cancelled = false;
    // The `true` makes this a dry run, so cancelling here leaves each page as it was.
    std::vector<PageResult> plan =
        UpdateUnderProgress(parent, QStringLiteral("Finding what would change…"), toRead, settings,
                            today, true, 0, toRead.size(), cancelled);
    if (cancelled) {
        return;
    }
    plan.insert(plan.end(), skipped.begin(), skipped.end());
    SortByPath(plan);
    const std::vector<std::string> toChange = PagesThatWouldChange(plan);
    if (toChange.empty()) {
        HTML_SiteReport report(SummaryLine(plan, false), plan, parent);
        report.exec();
        return;
    }
    HTML_SiteReport asked(SummaryLine(plan, true), plan, UpdateQuestion(toChange.size()), parent);
    if (asked.exec() != QDialog::Accepted) {
        return;
    }

    // The open page goes first, in the editor; the others are written
    // several at a time.
    std::vector<std::string> others;
    std::vector<PageResult> results;
    for (const std::string& page : toChange) {
        // Comparing strings is enough when UpdateFiles gives back each path as it was passed,
        // since both come from `pages`.
        if (openPage && page == *openPage) {
            results.push_back(UpdateOpenPage(page, session));
        } else {
            others.push_back(page);
        }
    }
    // `results` holds at most the open page by now, so its size is the number of pages already
    // dealt with.
    std::vector<PageResult> written =
        UpdateUnderProgress(parent, QStringLiteral("Updating the address lines…"), others, settings,
                            today, false, results.size(), toChange.size(), cancelled);
    results.insert(results.end(), written.begin(), written.end());
    // Counted before the plan's other results are added, which would spoil the difference. With 10
    // pages to change and 6 results, 4 are left.
    const std::size_t left = toChange.size() - results.size();
    const std::set<std::string> changing(toChange.begin(), toChange.end());
    for (const PageResult& result : plan) {
        // Only pages that were not to change keep their dry-run result. The others have a result
        // from the writing, or were left by a cancel and appear just in the summary's count;
        // taking their plan entry would report a change that was not made.
        if (!changing.contains(result.path)) {
            results.push_back(result);
        }
    }
    SortByPath(results);

    std::string summary = SummaryLine(results, false);
    if (cancelled) {
        summary += "; cancelled with " + std::to_string(left) + " of " +
                   std::to_string(toChange.size()) + " pages left";
    }
    HTML_SiteReport report(summary, results, parent);
    report.exec();
}

}  // namespace quillfen
