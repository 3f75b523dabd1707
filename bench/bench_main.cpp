#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "core/atomic_writer.h"
#include "support/page_generator.h"
#include "support/summary_reporter.h"

namespace {

constexpr std::string_view kWritePage = "--write-page=";
constexpr std::string_view kWriteLinePage = "--write-line-page=";

// --write-page=BYTES:PATH writes the generated page of that size, the one the
// benchmarks use, for the side-by-side scripts; --write-line-page=BYTES:PATH
// the same page as one line.
int WritePage(std::string_view argument) {
    const bool oneLine = argument.starts_with(kWriteLinePage);
    const std::string_view sizeAndPath =
        argument.substr(oneLine ? kWriteLinePage.size() : kWritePage.size());
    const auto colon = sizeAndPath.find(':');
    const std::size_t bytes =
        std::strtoull(std::string(sizeAndPath.substr(0, colon)).c_str(), nullptr, 10);
    if (colon == std::string_view::npos || bytes == 0) {
        std::cerr << "usage: --write-page=BYTES:PATH or --write-line-page=BYTES:PATH\n";
        return 2;
    }
    const std::string path(sizeAndPath.substr(colon + 1));
    if (const quillfen::IoResult written =
            quillfen::WriteFileAtomic(path, oneLine ? quillfen::bench::GenerateOneLinePage(bytes)
                                                    : quillfen::bench::GeneratePage(bytes));
        !written) {
        std::cerr << path << ": " << written.reason << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

// Benchmarks that drive the real editor need a QApplication; none needs a
// display. After the usual report comes the summary against memchr.
int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]).starts_with(kWritePage) ||
                      std::string_view(argv[1]).starts_with(kWriteLinePage))) {
        return WritePage(argv[1]);
    }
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
