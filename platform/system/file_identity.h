#pragma once
// What a file is on the host, whatever names lead to it: its device and inode.

#include <cstdint>
#include <sys/stat.h>
#include <utility>

namespace qv::sys {

using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

inline FileIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace qv::sys
