#pragma once
// Whole reads and writes on a host file descriptor, retried across signals: the loops every file
// call of the layer needs.

#include <cstddef>
#include <sys/types.h>

namespace qv::sys {

// Reads at most `size` bytes: what was read, 0 at the end, -1 on an error.
ssize_t readSome(int fd, void* data, std::size_t size);
// Writes all `size` bytes, or reports that it could not.
bool writeAll(int fd, const void* data, std::size_t size);
// Copies what is left of `in` to `out`.
bool copyAll(int in, int out);

} // namespace qv::sys
