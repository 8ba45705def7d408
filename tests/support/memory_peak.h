#pragma once
// How much more memory the process held at its peak, while a piece of work
// ran, than when the watch began. Measured so that neither the allocator nor
// AddressSanitizer can make it look larger or smaller than what the code held:
// - normally, the peak of resident memory, reset when the watch begins
//   (/proc/self/clear_refs), less what was resident at that moment, so that
//   whatever the process held earlier is not mistaken for room;
// - under AddressSanitizer, whose quarantine keeps up to 256 MiB of freed
//   blocks resident, the peak of the bytes held in live heap blocks, as the
//   sanitizer's allocation hooks count them.
#include <QtGlobal>

namespace qv::test {

class MemoryPeakWatch {
public:
    // Begins the watch; throws when the peak cannot be measured here.
    MemoryPeakWatch();
    // The peak since the watch began, above what was held when it began.
    qint64 growth() const;

private:
    qint64 atStart_ = 0;
};

} // namespace qv::test
