#include "platform/system/attributes.h"

#include "platform/system/paths.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace qv::sys {
namespace {

constexpr const char* dosAttributeName = "user.DOSATTRIB";
constexpr int settableBits = ReadOnly | Hidden | System | Archive;

bool onFatMedium(const std::filesystem::path& host) {
    struct statfs info {};
    return ::statfs(host.c_str(), &info) == 0 && info.f_type == MSDOS_SUPER_MAGIC;
}

// FAT media carry the attributes themselves; the driver hands them over through its ioctls.
std::optional<int> fatAttributes(const std::filesystem::path& host) {
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::uint32_t bits = 0;
    const bool ok = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &bits) == 0;
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return static_cast<int>(bits) & (settableBits | Directory);
}

bool setFatAttributes(const std::filesystem::path& host, int attributes, bool isFolder) {
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::uint32_t bits = static_cast<std::uint32_t>((attributes & settableBits) | (isFolder ? Directory : 0));
    const bool ok = ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &bits) == 0;
    ::close(fd);
    return ok;
}

int storedAttributes(const std::filesystem::path& host) {
    char text[32] = {};
    const ssize_t size = ::getxattr(host.c_str(), dosAttributeName, text, sizeof text - 1);
    if (size < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return 0;
    int bits = 0;
    std::from_chars(text + 2, text + size, bits, 16);
    return bits & settableBits;
}

bool storeAttributes(const std::filesystem::path& host, int bits) {
    if (bits == 0) {
        return ::removexattr(host.c_str(), dosAttributeName) == 0 || errno == ENODATA || errno == ENOTSUP;
    }
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(bits));
    return ::setxattr(host.c_str(), dosAttributeName, text, static_cast<std::size_t>(length), 0) == 0;
}

bool lacksWritePermission(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::optional<int> hostAttributes(const std::filesystem::path& host) {
    return AttributeReader().read(host);
}

std::optional<int> AttributeReader::read(const std::filesystem::path& host) {
    struct stat info {};
    if (::stat(host.c_str(), &info) != 0)
        return std::nullopt;
    const bool isFolder = S_ISDIR(info.st_mode);
    // One device is one file system.
    if (device_ != info.st_dev) {
        device_ = info.st_dev;
        onFat_ = onFatMedium(host);
    }
    if (onFat_) {
        if (const auto bits = fatAttributes(host))
            return (*bits & settableBits) | (isFolder ? Directory : 0);
    }
    const int stored = storedAttributes(host);
    // A folder without write permission is still an ordinary Windows folder: its read-only bit is stored.
    if (isFolder)
        return stored | Directory;
    return (stored & ~ReadOnly) | (lacksWritePermission(info.st_mode) ? ReadOnly : 0);
}

bool setHostAttributes(const std::filesystem::path& host, int attributes) {
    struct stat info {};
    if (::stat(host.c_str(), &info) != 0)
        return false;
    const bool isFolder = S_ISDIR(info.st_mode);
    if (onFatMedium(host))
        return setFatAttributes(host, attributes, isFolder);
    if (isFolder)
        return storeAttributes(host, attributes & settableBits);

    // Extended attributes of a file can only be changed while it is writable.
    const mode_t original = info.st_mode & 07777;
    const mode_t writable = lacksWritePermission(original) ? (original | S_IWUSR) : original;
    if (writable != original && ::chmod(host.c_str(), writable) != 0)
        return false;
    if (!storeAttributes(host, attributes & (Hidden | System | Archive))) {
        ::chmod(host.c_str(), original);
        return false;
    }
    const mode_t wanted =
        (attributes & ReadOnly) ? (writable & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : writable;
    return wanted == writable || ::chmod(host.c_str(), wanted) == 0;
}

std::optional<int> getAttributes(std::string_view winPath) {
    const auto host = hostPath(winPath);
    return host ? hostAttributes(*host) : std::nullopt;
}

bool setAttributes(std::string_view winPath, int attributes) {
    const auto host = hostPath(winPath);
    return host && setHostAttributes(*host, attributes);
}

} // namespace qv::sys
