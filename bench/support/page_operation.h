#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <type_traits>

#include "support/bench_hosts.h"
#include "support/bench_page.h"

namespace quillfen::bench {

// What a TextBuffer operation may cost at most, in memchr passes over the
// same bytes.
inline constexpr double kTextBufferMemchrLimit = 10.0;

// Records that limit for an operation timed on a TextBuffer.
template <class Host>
void LimitTextBufferToMemchr(benchmark::State& state) {
    if constexpr (std::is_same_v<Host, TextBufferHost>) {
        LimitToMemchrTimes(state, kTextBufferMemchrLimit);
    }
}

// Times `operation(buffer)` on a Host holding a generated page of the
// benchmark's size, the host's settling included. Before each iteration,
// untimed, `prepare(buffer, page)` puts the document into the state the
// operation starts from (the page itself, unless the operation leaves it
// fit to be repeated).
template <class Host, class Operation, class Prepare>
void TimeOnPage(benchmark::State& state, Operation operation, Prepare prepare) {
    const std::string page = PageFor(state);
    if (page.size() != PageBytes(state)) {
        state.SkipWithError("page generator gave the wrong size");
        return;
    }
    Host host;
    host.Buffer().SetText(page);
    host.Settle();
    for (auto _ : state) {
        state.PauseTiming();
        host.Forget();
        prepare(host.Buffer(), page);
        host.Settle();
        state.ResumeTiming();
        operation(host.Buffer());
        host.Settle();
    }
    LimitTextBufferToMemchr<Host>(state);
}

// The same for an operation that can run again on the document it left.
template <class Host, class Operation>
void TimeOnPage(benchmark::State& state, Operation operation) {
    TimeOnPage<Host>(state, operation, [](EditorBuffer&, const std::string&) {});
}

}  // namespace quillfen::bench
