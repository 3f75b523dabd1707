// A key typed into the real editor and drawn, with and without the recovery
// keeper listening to the editor, and the write of a recovery file that ends
// a pause in typing.

#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <string>

#include "core/recovery_store.h"
#include "core/title_store.h"
#include "document/recovery_keeper.h"
#include "session/document_session.h"
#include "settings/settings.h"
#include "support/bench_hosts.h"
#include "support/bench_page.h"
#include "support/no_prompts.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::bench {
namespace {

enum class Listener { SessionOnly, SessionAndRecovery };

void TypeKey(QWidget& editor) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    QCoreApplication::sendEvent(&editor, &press);
    QCoreApplication::sendEvent(&editor, &release);
}

// A keeper's files in `folder`, with no clock of its own.
RecoveryPlace KeeperPlace(const QTemporaryDir& folder) {
    return RecoveryPlace{.folder = folder.filePath("recovery").toStdString()};
}

// The key's own work and the paint that shows it, in mid-page. The keeper's
// timers never run here: only what a key costs is timed.
template <Listener listening>
void BM_TypedKey(benchmark::State& state) {
    const std::string page = PageFor(state);
    ScintillaHost host;
    EditorBuffer& buffer = host.Buffer();
    buffer.SetText(page);
    static_cast<void>(buffer.SetSelStart(buffer.Length() / 2));
    host.Settle();
    Settings settings;
    TitleStore title;
    NoPrompts prompts;
    QTemporaryDir folder;
    Document document(buffer, prompts, KeeperPlace(folder));
    DocumentSession session(document, settings, title, prompts,
                            SessionHooks{[](const std::string&) {}, [] {}, [] { return ""; }});
    if constexpr (listening == Listener::SessionAndRecovery) {
        RecoveryKeeper& keeper = document.Recovery();
        buffer.OnKeyDown([&keeper] { keeper.Changed(); });
        buffer.OnSelChange([&keeper] { keeper.Changed(); });
    }
    QsciScintilla& editor = dynamic_cast<ScintillaBuffer&>(buffer).Editor();
    for (auto _ : state) {
        state.PauseTiming();
        host.Forget();
        state.ResumeTiming();
        TypeKey(editor);
        host.Settle();
    }
}
BENCHMARK_TEMPLATE(BM_TypedKey, Listener::SessionOnly)->Apply(PageSizes);
BENCHMARK_TEMPLATE(BM_TypedKey, Listener::SessionAndRecovery)->Apply(PageSizes);

// The keeper's whole share of a key: the restart of its timers.
void BM_RecoveryNoticesAKey(benchmark::State& state) {
    TextBufferHost host;
    NoPrompts prompts;
    QTemporaryDir folder;
    Document document(host.Buffer(), prompts, KeeperPlace(folder));
    RecoveryKeeper& keeper = document.Recovery();
    for (auto _ : state) {
        keeper.Changed();
    }
    state.SetLabel("per key");
}
BENCHMARK(BM_RecoveryNoticesAKey)->Unit(benchmark::kMicrosecond);

// The recovery file written once typing pauses: the page's bytes with their
// header, atomically, synced to the disk.
void BM_KeepRecovery(benchmark::State& state) {
    const std::string page = PageFor(state);
    QTemporaryDir folder;
    RecoveryStore store(folder.filePath("recovery").toStdString(), InstanceId::Current());
    const RecoveryRecord record{"/pages/index.html", 0, std::nullopt};
    for (auto _ : state) {
        if (!store.Keep(record, page)) {
            state.SkipWithError("the recovery file could not be written");
            return;
        }
    }
}
BENCHMARK(BM_KeepRecovery)->Apply(PageSizes);

}  // namespace
}  // namespace quillfen::bench
