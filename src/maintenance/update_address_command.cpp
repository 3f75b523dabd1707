/*
 * Runs the address line update from the command line. The arguments are sorted into options and
 * pages first, then the settings are read, then UpdateFiles handles the pages and the results are
 * printed. A wrong command line ends the run before the settings are read.
 */
#include "maintenance/update_address_command.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "maintenance/site_update.h"

namespace quillfen {
namespace {

constexpr char kUsage[] = "usage: quillfen --update-address [--dry-run] [--] PAGE...";

// The settings the program would start with: the main file's, or the
// defaults when it cannot be read.
Settings ReadSettings(const SettingsPaths& paths, std::ostream& err) {
    Settings settings;
    std::optional<std::string> line;
    // The empty path is tested first, so no read is tried without a file name. A failed read, a
    // read that gives no line and a line that does not parse all end here; each is reported, and
    // the run goes on.
    if (paths.main.empty() || !ReadFirstLine(paths.main, kMaxSettingsLine, line) || !line ||
        !ParseSettingsLine(*line, settings)) {
        if (paths.main.empty()) {
            err << "quillfen: your folders are unknown (HOME does not name one); using the "
                   "default settings\n";
        } else {
            err << "quillfen: the settings file " << paths.main
                << " is missing or outdated; using the default settings\n";
        }
    }
    return settings;
}

}  // namespace

int RunUpdateAddress(const std::vector<std::string>& arguments, const SettingsPaths& paths,
                     const std::string& today, std::ostream& out, std::ostream& err) {
    bool dryRun = false;
    bool optionsEnd = false;
    std::vector<std::string> pages;
    for (const std::string& argument : arguments) {
        // After the first "--" everything is a page, so "-- --dry-run" names a page called
        // --dry-run. Before it, options may also follow pages, and a lone "-" counts as a page.
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && argument == "--dry-run") {
            dryRun = true;
        } else if (!optionsEnd && argument.starts_with("-") && argument != "-") {
            err << "quillfen: unknown option " << argument << "\n" << kUsage << "\n";
            return 2;
        } else {
            pages.push_back(argument);
        }
    }
    if (pages.empty()) {
        err << "quillfen: no page named\n" << kUsage << "\n";
        return 2;
    }

    const Settings settings = ReadSettings(paths, err);
    if (settings.UpAddrChk != 1) {
        out << kAddressLineOff << "\n";
        return 0;
    }
    const std::vector<PageResult> results = UpdateFiles(pages, settings, today, dryRun);
    for (const PageResult& result : results) {
        out << ResultLine(result, dryRun) << "\n";
    }
    out << SummaryLine(results, dryRun) << "\n";
    // Skipped pages are not failures: one changed and one skipped page give exit status 0.
    const bool anyFailed = std::any_of(results.begin(), results.end(), [](const PageResult& r) {
        return r.outcome == PageOutcome::Failed;
    });
    return anyFailed ? 1 : 0;
}

}  // namespace quillfen
