#include "core/memory_room.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace quillfen {
namespace {

constexpr Pos kUnbounded = std::numeric_limits<Pos>::max();

// The MemAvailable and SwapFree lines of /proc/meminfo, in bytes.
Pos SystemAvailable() {
    std::FILE* file = std::fopen("/proc/meminfo", "re");
    if (file == nullptr) {
        return kUnbounded;
    }
    Pos available = -1;
    Pos swapFree = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        long long kib = 0;
        if (std::sscanf(line, "MemAvailable: %lld kB", &kib) == 1) {
            available = kib * 1024;
        } else if (std::sscanf(line, "SwapFree: %lld kB", &kib) == 1) {
            swapFree = kib * 1024;
        }
    }
    std::fclose(file);
    return available < 0 ? kUnbounded : available + swapFree;
}

// What is left under a resource limit, given what the process uses of it.
Pos LeftUnder(int resource, Pos used) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > static_cast<rlim_t>(kUnbounded)) {
        return kUnbounded;
    }
    return std::max<Pos>(0, static_cast<Pos>(limit.rlim_cur) - used);
}

}  // namespace

Pos MemoryRoom() {
    // The first two fields of /proc/self/statm are pages of address space
    // and resident pages; the sixth the data and stack.
    Pos addressSpace = 0;
    Pos data = 0;
    if (std::FILE* file = std::fopen("/proc/self/statm", "re")) {
        long long pages[6] = {};
        if (std::fscanf(file, "%lld %lld %lld %lld %lld %lld", &pages[0], &pages[1], &pages[2],
                        &pages[3], &pages[4], &pages[5]) == 6) {
            const Pos page = sysconf(_SC_PAGESIZE);
            addressSpace = pages[0] * page;
            data = pages[5] * page;
        }
        std::fclose(file);
    }
    return std::min(
        {SystemAvailable(), LeftUnder(RLIMIT_AS, addressSpace), LeftUnder(RLIMIT_DATA, data)});
}

}  // namespace quillfen
