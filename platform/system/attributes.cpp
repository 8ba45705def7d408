/*
 * Reads and writes the DOS attribute bits of files and folders. The host-path functions open the
 * entry with O_PATH, fstat it, and from then on name it by /proc/self/fd/N, so each later call
 * reaches the entry that was opened. onFatMedium picks the way: on FAT the driver's ioctls hold
 * the real bits. Elsewhere a file's read-only bit is its lack of write permission, and its other
 * bits are kept in a user extended attribute as "0x" hex text, as is a folder's read-only bit. The
 * Windows-path functions split the path with Folder::holding and leave the work to Folder.
 */
#include "platform/system/attributes.h"

#include "platform/system/dos_attributes.h"
#include "platform/system/file_descriptor.h"
#include "platform/system/folder.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <sys/xattr.h>

namespace qv::sys {
namespace {

constexpr const char* kDosAttributeName = "user.DOSATTRIB";
constexpr int kSettableBits = ReadOnly | Hidden | System | Archive;

// FAT media carry the attributes themselves; the driver hands them over through its ioctls.
std::optional<int> fatAttributes(const std::string& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    std::uint32_t bits = 0;
    if (!fd.valid() || ::ioctl(fd.get(), FAT_IOCTL_GET_ATTRIBUTES, &bits) != 0) {
        return std::nullopt;
    }
    // The driver's bits are cut down to the settable ones plus the directory bit.
    return static_cast<int>(bits) & (kSettableBits | Directory);
}

bool setFatAttributes(const std::string& path, int attributes, bool isFolder) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // The directory bit comes from the host entry, never from the caller.
    auto bits = static_cast<std::uint32_t>((attributes & kSettableBits) | (isFolder ? Directory : 0));
    return fd.valid() && ::ioctl(fd.get(), FAT_IOCTL_SET_ATTRIBUTES, &bits) == 0;
}

int storedAttributes(const std::string& path) {
    char text[32] = {};
    // At most 31 bytes are read, so the text stays zero-ended; a value without a leading "0x" or
    // "0X" counts as no attributes. Example: "0x22" gives 34, which is Hidden plus Archive.
    const ssize_t size = ::getxattr(path.c_str(), kDosAttributeName, text, sizeof text - 1);
    if (size < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
        return 0;
    }
    int bits = 0;
    // from_chars stops at the first non-hex character and leaves bits at 0 when no digit parses.
    std::from_chars(text + 2, text + size, bits, 16);
    return bits & kSettableBits;
}

bool storeAttributes(const std::string& path, int bits) {
    // With no bits set, the attribute is removed; an attribute already absent, or a file system
    // without support, counts as success.
    if (bits == 0) {
        return ::removexattr(path.c_str(), kDosAttributeName) == 0 || errno == ENODATA || errno == ENOTSUP;
    }
    char text[16];
    // Example: Hidden plus Archive is written as the four bytes "0x22", with no terminating zero.
    const int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(bits));
    return ::setxattr(path.c_str(), kDosAttributeName, text, static_cast<std::size_t>(length), 0) == 0;
}

bool lacksWritePermission(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string handlePath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

bool clearStoredAttributes(int fd) {
    char text[32];
    // The attribute is probed first, so a missing attribute or an unsupported file system counts
    // as already clear.
    if (::fgetxattr(fd, kDosAttributeName, text, sizeof text) < 0 && (errno == ENODATA || errno == ENOTSUP)) {
        return true;
    }
    return ::fremovexattr(fd, kDosAttributeName) == 0 || errno == ENODATA || errno == ENOTSUP;
}

bool onFatMedium(const std::string& path) {
    struct statfs info {};
    // MSDOS_SUPER_MAGIC is the statfs type of a FAT file system.
    return ::statfs(path.c_str(), &info) == 0 && info.f_type == MSDOS_SUPER_MAGIC;
}

std::optional<int> readDosAttributes(const std::string& path, const struct stat& info, bool onFat) {
    const bool isFolder = S_ISDIR(info.st_mode);
    if (onFat) {
        if (const auto bits = fatAttributes(path)) {
            // The directory bit is taken from stat, not from the driver.
            return (*bits & kSettableBits) | (isFolder ? Directory : 0);
        }
    }
    const int stored = storedAttributes(path);
    // A folder without write permission is still an ordinary Windows folder: its read-only bit is stored.
    if (isFolder) {
        return stored | Directory;
    }
    // A file's stored read-only bit is ignored. Example: mode 0444 with stored "0x22" gives 35.
    return (stored & ~ReadOnly) | (lacksWritePermission(info.st_mode) ? ReadOnly : 0);
}

bool writeDosAttributes(const std::string& path, const struct stat& info, bool onFat, int attributes) {
    const bool isFolder = S_ISDIR(info.st_mode);
    if (onFat) {
        return setFatAttributes(path, attributes, isFolder);
    }
    if (isFolder) {
        return storeAttributes(path, attributes & kSettableBits);
    }
    // Extended attributes of a file can only be changed while it is writable.
    const mode_t original = info.st_mode & 07777;
    // Example: a file with mode 0444 is made 0644 for the write.
    const mode_t writable = lacksWritePermission(original) ? (original | S_IWUSR) : original;
    if (writable != original && ::chmod(path.c_str(), writable) != 0) {
        return false;
    }
    // Read-only is never stored for a file; on failure the original mode is put back.
    if (!storeAttributes(path, attributes & (Hidden | System | Archive))) {
        ::chmod(path.c_str(), original);
        return false;
    }
    const mode_t wanted =
        (attributes & ReadOnly) ? (writable & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : writable;
    // Read-only clears all three write bits, not only the owner's: 0644 becomes 0444. Clearing
    // read-only leaves the file at the writable mode, e.g. 0644.
    return wanted == writable || ::chmod(path.c_str(), wanted) == 0;
}

std::optional<int> hostAttributes(const std::filesystem::path& host) {
    const FileDescriptor fd(::open(host.c_str(), O_PATH | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        return std::nullopt;
    }
    const std::string path = handlePath(fd.get());
    return readDosAttributes(path, info, onFatMedium(path));
}

bool setHostAttributes(const std::filesystem::path& host, int attributes) {
    const FileDescriptor fd(::open(host.c_str(), O_PATH | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        return false;
    }
    const std::string path = handlePath(fd.get());
    return writeDosAttributes(path, info, onFatMedium(path), attributes);
}

std::optional<int> getAttributes(std::string_view winPath) {
    std::string leaf;
    // holding gives the folder that holds the entry and leaves the entry's name in leaf.
    Folder folder = Folder::holding(winPath, leaf);
    return folder.isOpen() ? folder.attributes(leaf) : std::nullopt;
}

bool setAttributes(std::string_view winPath, int attributes) {
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    return folder.isOpen() && folder.setAttributes(leaf, attributes);
}

} // namespace qv::sys
