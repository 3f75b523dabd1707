#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "support/summary_reporter.h"

// Benchmarks that drive the real editor need a QApplication; none needs a
// display. After the usual report comes the summary against memchr.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    quillfen::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
