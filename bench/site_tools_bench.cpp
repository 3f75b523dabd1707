// Check Page on a 1 MB page, alone and with its window filled in, and the
// address line of a whole site of 1,000 pages of 20 KB, every page changing
// and none. Run one group with --benchmark_filter=CheckPage or =UpdateSite.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/atomic_writer.h"
#include "core/text_buffer.h"
#include "maintenance/page_check.h"
#include "maintenance/site_update.h"
#include "support/page_generator.h"
#include "windows/check_page_dialog.h"

namespace quillfen::bench {
namespace {

constexpr std::size_t kOneMegabyte = std::size_t{1} << 20;

// The generated page (range 0), or one with two faults on each of its lines,
// the most rows the window is likely to be asked to show (range 1).
std::string PageToCheck(const benchmark::State& state) {
    if (state.range(0) == 0) {
        return GeneratePage(kOneMegabyte);
    }
    std::string page = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
    while (page.size() < kOneMegabyte) {
        page += "<p>A line of text with an <foo>unknown element</foo> and more words.</p>\n";
    }
    return page + "</body></html>\n";
}

void BM_CheckPage(benchmark::State& state) {
    const std::string page = PageToCheck(state);
    std::size_t problems = 0;
    for (auto _ : state) {
        problems = CheckPage(page).problems.size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From the menu command to the rows in the window.
void BM_CheckPageWindow(benchmark::State& state) {
    TextBuffer buffer;
    buffer.SetText(PageToCheck(state));
    HTML_Check window(buffer, [] { return std::string("UTF-8"); });
    for (auto _ : state) {
        window.CheckNow();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CheckPageWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every page gets a new address line (range 1), or every page is up to date
// and only read (range 0).
void BM_UpdateSite(benchmark::State& state) {
    const bool changing = state.range(0) == 1;
    QTemporaryDir folder;
    const std::string stale = GeneratePage(20 * 1024);
    std::vector<std::string> pages;
    for (int i = 0; i < 1000; ++i) {
        pages.push_back(folder.filePath(QString("p%1.html").arg(i)).toStdString());
        if (!WriteFileAtomic(pages.back(), stale)) {
            state.SkipWithError("cannot write the site");
            return;
        }
    }
    Settings settings;
    settings.Author = "Pat Lee";
    settings.Email = "pat@example.org";
    const std::string today = "Friday, December 20, 1996";
    if (!changing) {
        benchmark::DoNotOptimize(UpdateFiles(pages, settings, today, false));
    }
    for (auto _ : state) {
        if (changing) {
            state.PauseTiming();
            for (const std::string& page : pages) {
                static_cast<void>(WriteFileAtomic(page, stale));
            }
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(UpdateFiles(pages, settings, today, false));
    }
}
BENCHMARK(BM_UpdateSite)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
}  // namespace quillfen::bench
