/*
 * Turns the command line into one call of CheckSiteLinks and prints the report it fills. Errors go
 * to err and end the run before anything is written to out.
 */
#include "maintenance/check_links_command.h"

#include <ostream>

#include "maintenance/link_check.h"

namespace quillfen {

int RunCheckLinks(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::vector<std::string> words = arguments;
    // A leading "--" ends the options, so a folder whose name starts with dashes can be given: "--
    // --old" leaves "--old".
    if (!words.empty() && words.front() == "--") {
        words.erase(words.begin());
    } else if (!words.empty() && words.front().starts_with("--")) {
        err << "--check-links: unknown option " << words.front() << "\n";
        return 2;
    }
    if (words.size() != 1) {
        err << "--check-links: name one folder\n";
        return 2;
    }
    LinkReport report;
    if (const IoResult checked = CheckSiteLinks(words.front(), report); !checked) {
        err << "--check-links: cannot read the folder " << words.front() << ": " << checked.reason
            << "\n";
        return 2;
    }
    for (const BrokenLink& link : report.broken) {
        out << BrokenLinkLine(link) << "\n";
    }
    if (!report.remote.empty()) {
        out << "Remote links, not fetched:\n";
        for (const LinkPlace& link : report.remote) {
            out << RemoteLinkLine(link) << "\n";
        }
    }
    for (const SkippedFile& file : report.skipped) {
        out << SkippedLine(file) << "\n";
    }
    out << LinkSummary(report) << "\n";
    // Only broken links set the status; remote links and skipped files leave it at 0.
    return report.broken.empty() ? 0 : 1;
}

}  // namespace quillfen
