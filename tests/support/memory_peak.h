#pragma once
// How much memory a piece of work needs at its peak. A process's figures hold
// whatever earlier tests left behind, so a test that measures runs again,
// alone, in a fresh process of its test program: there a MemoryPeakWatch marks
// the start of the work and reports how far the peak rose above what the
// process held then, and the test's own process checks that figure against the
// bound. The watch measures so that neither the allocator nor AddressSanitizer
// can make it look larger or smaller than what the code held:
// - normally, the peak of resident memory, reset when the watch begins
//   (/proc/self/clear_refs), less what was resident at that moment;
// - under AddressSanitizer, whose quarantine keeps up to 256 MiB of freed
//   blocks resident, the peak of the bytes held in live heap blocks, as the
//   sanitizer's allocation hooks count them.
// Two pieces of work run one after the other in one process compare the
// figures of their own watches (growth) instead.
// Standard library, POSIX and GoogleTest only: the platform layer's tests
// share it.
//
//   TEST(ReaderTest, KeepsALineInLittleMemory) {
//       if (measuredInAFreshProcess(64 * kMegabyte)) {
//           return;
//       }
//       ... set-up ...
//       const MemoryPeakWatch memory;
//       ... the work ...
//       memory.report();
//   }
#include <cstdint>

namespace qv::test {

// In the test's own process: runs the current test again, alone, in a fresh
// process, checks that it passed there and that its peak grew by less than
// peakBound bytes, and returns true; the test ends there. In the fresh process:
// returns false, and the test goes on to do its work under a MemoryPeakWatch.
bool measuredInAFreshProcess(std::int64_t peakBound);

class MemoryPeakWatch {
public:
    // Begins the watch; throws when the peak cannot be measured here.
    MemoryPeakWatch();
    // The peak since the watch began, above what was held when it began.
    std::int64_t growth() const;
    // Hands that figure to the test's own process.
    void report() const;

private:
    std::int64_t atStart_ = 0;
};

} // namespace qv::test
