/*
 * Gathers times and counters while the console report is printed, then writes a table with one row
 * and one verdict per operation. ReportRuns may be called many times and only fills operations_,
 * order_ and floors_; Finalize reads them at the end, when both page sizes are in. The counter
 * names must match those set in bench_page.cpp, or the values read as 0.
 */
#include "support/summary_reporter.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string_view>

namespace quillfen::bench {
namespace {

// Growth from 1 MB to 10 MB allowed for a linear operation.
constexpr double kLinearGrowth = 12.0;

double CounterOr(const benchmark::BenchmarkReporter::Run& run, const std::string& name,
                 double fallback) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? fallback : found->second.value;
}

// "MB:10" gives 10; anything else 0.
int Megabytes(std::string_view args) {
    constexpr std::string_view kPrefix = "MB:";
    if (!args.starts_with(kPrefix)) {
        return 0;
    }
    // atoi stops at the first character that is not a digit, so "MB:10/x" also gives 10.
    return std::atoi(std::string(args.substr(kPrefix.size())).c_str());
}

// printf into the report's stream.
__attribute__((format(printf, 2, 3))) void Print(std::ostream& out, const char* format, ...) {
    // vsnprintf cuts what does not fit, so one call writes at most 511 characters.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out << line;
}

}  // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const int megabytes = Megabytes(run.run_name.args);
        // With repetitions only the median stands for the operation.
        const bool representative = run.run_type == Run::RT_Iteration
                                        ? run.repetitions <= 1
                                        : run.aggregate_name == "median";
        // Failed runs and those without an MB argument appear in the console report only.
        if (run.error_occurred || megabytes == 0 || !representative) {
            continue;
        }
        // The function name leaves out the arguments, so the 1 MB and 10 MB runs share one entry.
        const std::string& name = run.run_name.function_name;
        // operations_ sorts by name, so order_ keeps the order of first appearance. The test must
        // come before operations_[name] below creates the entry, or no name would be added.
        if (!operations_.contains(name)) {
            order_.push_back(name);
        }
        if (run.report_label == kFloorLabel) {
            floors_.insert(name);
        }
        // The accumulated time covers all iterations of the run; dividing gives the time of one.
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        operations_[name][megabytes] = {seconds * 1e3, CounterOr(run, "memchr_ms", 0),
                                        CounterOr(run, "memchr_limit", 0),
                                        CounterOr(run, "limit_ms", 0)};
    }
}

void SummaryReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    Print(out,
          "\nTime per operation in ms, and as a multiple of one memchr pass over the same "
          "bytes\n%-52s %9s %8s %9s %8s %6s  %s\n",
          "operation", "1 MB", "memchr", "10 MB", "memchr", "10/1", "targets");
    int misses = 0;
    for (const std::string& name : order_) {
        const auto& sizes = operations_[name];
        std::vector<std::string> missed;
        Print(out, "%-52s", name.c_str());
        for (const int megabytes : {1, 10}) {
            const auto at = sizes.find(megabytes);
            if (at == sizes.end()) {
                Print(out, " %9s %8s", "-", "-");
                continue;
            }
            const Measured& m = at->second;
            // For example, 0.6 ms against a memchr pass of 0.05 ms is 12.0x, which misses a limit
            // of 10.
            const double ratio = m.milliseconds / m.memchrMilliseconds;
            Print(out, " %9.3f %7.1fx", m.milliseconds, ratio);
            const std::string size = std::to_string(megabytes) + " MB";
            if (m.memchrLimit > 0 && ratio > m.memchrLimit) {
                missed.push_back(size + " over " + std::to_string(static_cast<int>(m.memchrLimit)) +
                                 "x memchr");
            }
            if (m.limitMilliseconds > 0 && m.milliseconds > m.limitMilliseconds) {
                missed.push_back(size + " over " +
                                 std::to_string(static_cast<int>(m.limitMilliseconds)) + " ms");
            }
        }
        if (sizes.contains(1) && sizes.contains(10)) {
            // 2 ms on 1 MB and 25 ms on 10 MB give 12.5, above 12.0, so the row says "not linear".
            const double growth = sizes.at(10).milliseconds / sizes.at(1).milliseconds;
            Print(out, " %6.1f", growth);
            if (growth > kLinearGrowth) {
                missed.push_back("not linear");
            }
        } else {
            Print(out, " %6s", "-");
        }
        std::string verdict = "ok";
        if (floors_.contains(name)) {
            verdict = "a floor, not judged";
        } else if (!missed.empty()) {
            // Counts the operation once, however many targets it misses.
            ++misses;
            verdict = missed.front();
            for (std::size_t i = 1; i < missed.size(); ++i) {
                verdict += ", " + missed[i];
            }
        }
        Print(out, "  %s\n", verdict.c_str());
    }
    // Every name in floors_ is also in order_, so the unsigned subtraction cannot wrap.
    Print(out, "%d of %zu operations miss a target\n", misses, order_.size() - floors_.size());
    ConsoleReporter::Finalize();
}

}  // namespace quillfen::bench
