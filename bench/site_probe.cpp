// Times the site tools over a folder, as bench/site.sh runs them beside grep:
//   site_probe find FOLDER WORD      (Find in Site, match case)
//   site_probe regex FOLDER PATTERN  (the same with a regular expression)
//   site_probe links FOLDER          (Check Site Links)
// Prints "first_ms last_ms matches pages peak_rss_kB" for a search (the
// first page's rows and the end of the run) and "ms broken local remote
// pages peak_rss_kB" for the link check.
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

#include "maintenance/link_check.h"
#include "maintenance/site_search.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quillfen;
    const std::string mode = argc > 1 ? argv[1] : "";
    const auto start = std::chrono::steady_clock::now();
    if (mode == "links" && argc == 3) {
        LinkReport report;
        if (!CheckSiteLinks(argv[2], report)) {
            return 2;
        }
        std::printf("%.0f %zu %zu %zu %zu %ld\n", MsSince(start), report.broken.size(),
                    report.local, report.remote.size(), report.pages, PeakKb());
        return 0;
    }
    if ((mode == "find" || mode == "regex") && argc == 4) {
        double first = -1;
        SiteSearchEvents events;
        events.found = [&](PageMatches&&) {
            if (first < 0) {
                first = MsSince(start);
            }
        };
        const std::atomic<bool> stop{false};
        SiteSearchTotals totals;
        const FindOptions options{.matchCase = true, .regex = mode == "regex"};
        if (!SearchSite(argv[2], argv[3], options, events, stop, totals)) {
            return 2;
        }
        std::printf("%.0f %.0f %zu %zu %ld\n", first, MsSince(start), totals.matches,
                    totals.pagesMatched, PeakKb());
        return 0;
    }
    std::fprintf(stderr, "usage: site_probe find|regex FOLDER PATTERN | links FOLDER\n");
    return 2;
}
