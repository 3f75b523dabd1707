#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <optional>
#include <string>

#include "core/atomic_writer.h"
#include "core/prompts.h"
#include "core/title_store.h"
#include "session/document_session.h"
#include "settings/settings.h"
#include "support/no_prompts.h"
#include "support/page_operation.h"
#include "support/summary_reporter.h"

namespace quillfen::bench {
namespace {

// A document session over the host's buffer, with the address line switched
// on as by default, and the page stored in a file of a temporary folder.
template <class Host>
class SessionOnFile {
  public:
    explicit SessionOnFile(benchmark::State& state)
        : page_(PageFor(state)),
          path_(folder_.filePath("page.html").toStdString()),
          document_(host_.Buffer(), prompts_),
          session_(document_, settings_, title_, prompts_,
                   {[](const std::string&) {}, [] {}, [] { return std::string("2 June 1997"); }}) {
        settings_.Author = "A. Writer";
        settings_.Email = "writer@example.org";
        if (!WriteFileAtomic(path_, page_)) {
            state.SkipWithError("cannot write the page file");
        }
    }

    Host& host() { return host_; }
    DocumentSession& session() { return session_; }
    const std::string& path() const { return path_; }

  private:
    Host host_;
    Settings settings_;
    TitleStore title_;
    NoPrompts prompts_;
    QTemporaryDir folder_;
    std::string page_;
    std::string path_;
    Document document_;
    DocumentSession session_;
};

// File > Open of the page: the file read into the editor, the title taken
// and the address line rewritten.
template <class Host>
void BM_OpenDocument(benchmark::State& state) {
    SessionOnFile<Host> fixture(state);
    for (auto _ : state) {
        state.PauseTiming();
        fixture.host().Forget();
        fixture.session().PendingOpenPath = fixture.path();
        state.ResumeTiming();
        fixture.session().OpenDocument();
        fixture.host().Settle();
    }
    LimitTextBufferToMemchr<Host>(state);
}
BENCHMARK_TEMPLATE(BM_OpenDocument, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_OpenDocument, ScintillaHost)->Apply(PageSizes);

// File > Save of the opened page: the address line rewritten and the text
// written over the file.
template <class Host>
void BM_SaveDocument(benchmark::State& state) {
    SessionOnFile<Host> fixture(state);
    fixture.session().PendingOpenPath = fixture.path();
    fixture.session().OpenDocument();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.host().Forget();
        state.ResumeTiming();
        fixture.session().SaveDocument(false);
        fixture.host().Settle();
    }
    if (fixture.session().SaveAborted) {
        state.SkipWithError("the save failed");
    }
    LimitTextBufferToMemchr<Host>(state);
}
BENCHMARK_TEMPLATE(BM_SaveDocument, TextBufferHost)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_SaveDocument, ScintillaHost)->Apply(PageSizes);

// The floors under Open and Save: the page read from and written to a file
// with one system call each, nothing else.
void BM_PosixRead(benchmark::State& state) {
    SessionOnFile<TextBufferHost> fixture(state);
    std::string bytes(PageBytes(state), '\0');
    for (auto _ : state) {
        const int file = ::open(fixture.path().c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(file, bytes.data(), bytes.size()));
        ::close(file);
    }
    state.SetLabel(kFloorLabel);
}
BENCHMARK(BM_PosixRead)->Apply(PageSizes);

void BM_PosixWrite(benchmark::State& state) {
    SessionOnFile<TextBufferHost> fixture(state);
    const std::string bytes(PageBytes(state), 'x');
    for (auto _ : state) {
        const int file = ::open(fixture.path().c_str(), O_WRONLY | O_TRUNC);
        benchmark::DoNotOptimize(::write(file, bytes.data(), bytes.size()));
        ::close(file);
    }
    state.SetLabel(kFloorLabel);
}
BENCHMARK(BM_PosixWrite)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
