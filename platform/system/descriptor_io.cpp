/*
 * Wraps read and write on a descriptor so that calls interrupted by a signal (EINTR) are retried.
 * readSome retries only on EINTR. writeAll loops over partial writes until every byte is out.
 * copyAll pumps 64 KiB chunks from one descriptor to the other until the input ends.
 */
#include "platform/system/descriptor_io.h"

#include <cerrno>
#include <unistd.h>

namespace qv::sys {

ssize_t readSome(int fd, void* data, std::size_t size) {
    ssize_t got = 0;
    do {
        got = ::read(fd, data, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes also counts as failure, so a descriptor that accepts nothing
        // cannot keep this loop spinning forever.
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool copyAll(int in, int out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = readSome(in, buffer, sizeof buffer);
        if (got <= 0) {
            // End of input (0) is success and a read error (-1) is failure; whatever was already
            // written to out stays there either way.
            return got == 0;
        }
        if (!writeAll(out, buffer, static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

} // namespace qv::sys
