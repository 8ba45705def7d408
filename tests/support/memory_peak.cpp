#include "tests/support/memory_peak.h"

#include <atomic>
#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

namespace qv::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)

// Blocks freed before the hooks were installed take the count below zero,
// which does not matter: only its rise from the start of a watch is read.
std::atomic<qint64> liveBytes{0};
std::atomic<qint64> peakBytes{0};

void countAllocation(const volatile void*, std::size_t size) {
    const qint64 now = liveBytes.fetch_add(qint64(size), std::memory_order_relaxed) + qint64(size);
    qint64 peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void countRelease(const volatile void* pointer) {
    liveBytes.fetch_sub(qint64(__sanitizer_get_allocated_size(pointer)), std::memory_order_relaxed);
}

qint64 beginWatch() {
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(countAllocation, countRelease) != 0;
    if (!installed) {
        throw std::runtime_error("the sanitizer's allocation hooks cannot be installed");
    }
    const qint64 now = liveBytes.load();
    peakBytes.store(now);
    return now;
}

qint64 peakSinceWatch() {
    return peakBytes.load();
}

#else

// A figure in kB from /proc/self/status, in bytes.
qint64 statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    throw std::runtime_error("/proc/self/status has no " + field);
}

qint64 beginWatch() {
    // "5" sets the peak back to what is resident now.
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5" << std::flush;
    if (!reset) {
        throw std::runtime_error("the peak of resident memory cannot be reset (/proc/self/clear_refs)");
    }
    return statusBytes("VmRSS");
}

qint64 peakSinceWatch() {
    return statusBytes("VmHWM");
}

#endif

} // namespace

MemoryPeakWatch::MemoryPeakWatch() : atStart_(beginWatch()) {}

qint64 MemoryPeakWatch::growth() const {
    return peakSinceWatch() - atStart_;
}

} // namespace qv::test
