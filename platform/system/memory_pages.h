#pragma once
// Memory handed back to the system while its owner still holds it.

#include <cstddef>

namespace qv::sys {

// Gives the whole pages within [data, data + size) back to the system; the memory stays its owner's, reads as
// zeros and costs nothing until it is written again. A large buffer let go piece by piece so leaves the
// process as each piece is done with, whatever the allocator keeps of freed memory.
void releasePages(void* data, std::size_t size);

} // namespace qv::sys
