#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace quillfen {

// Threads enough to keep the disk and the processors busy on a site's pages.
inline unsigned PageWorkerCount() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

// Runs a job for each of `count` pages on several threads, and hands every
// result to `deliver` in the order of the pages, one at a time, on whichever
// thread finished the page that was next. `makeJob` gives each thread its own
// job (what a thread keeps between pages: a compiled pattern, a buffer). Once
// `stop` is set no further page is started; the pages started still run and
// are delivered, in order, up to the first one not started.
template <typename Result>
void RunPageJobs(std::size_t count,
                 const std::function<std::function<Result(std::size_t)>()>& makeJob,
                 const std::function<void(std::size_t, Result&&)>& deliver,
                 const std::atomic<bool>& stop) {
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::map<std::size_t, Result> ready;
    std::size_t delivered = 0;
    const auto work = [&] {
        const std::function<Result(std::size_t)> job = makeJob();
        while (!stop) {
            const std::size_t page = next++;
            if (page >= count) {
                break;
            }
            Result result = job(page);
            const std::lock_guard<std::mutex> guard(lock);
            ready.emplace(page, std::move(result));
            for (auto first = ready.begin(); first != ready.end() && first->first == delivered;
                 first = ready.begin()) {
                deliver(delivered, std::move(first->second));
                ready.erase(first);
                ++delivered;
            }
        }
    };
    std::vector<std::jthread> threads;
    const std::size_t workers = std::min<std::size_t>(PageWorkerCount(), count);
    for (std::size_t i = 1; i < workers; ++i) {
        threads.emplace_back(work);
    }
    if (count > 0) {
        work();
    }
}

}  // namespace quillfen
