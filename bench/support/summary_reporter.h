#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillfen::bench {

// The console report, followed by one line per operation: its time on the
// 1 MB and the 10 MB page, each as a multiple of one memchr pass over the
// same bytes, the growth from 1 MB to 10 MB, and the targets it misses.
// Benchmarks labelled kFloorLabel measure what an operation cannot go below
// (a bare system call) and are shown but not judged.
inline constexpr const char* kFloorLabel = "floor";

class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    struct Measured {
        double milliseconds = 0;
        double memchrMilliseconds = 0;
        double memchrLimit = 0;
        double limitMilliseconds = 0;
    };
    // By operation, then by page size in MB.
    std::map<std::string, std::map<int, Measured>> operations_;
    std::vector<std::string> order_;
    std::set<std::string> floors_;
};

}  // namespace quillfen::bench
