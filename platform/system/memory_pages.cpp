/*
 * Rounds a buffer inward to whole pages and advises the kernel to drop them.
 */
#include "platform/system/memory_pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace qv::sys {

void releasePages(void* data, std::size_t size) {
    static const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end rounds down, so partly covered pages stay: with 4096-byte
    // pages, begin 5000 and size 10000 release only [8192, 12288).
    const std::uintptr_t firstPage = (begin + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t endOfPages = (begin + size) / pageSize * pageSize;
    if (firstPage < endOfPages) {
        // Advice: memory the kernel keeps is merely still resident.
        ::madvise(reinterpret_cast<void*>(firstPage), endOfPages - firstPage, MADV_DONTNEED);
    }
}

} // namespace qv::sys
