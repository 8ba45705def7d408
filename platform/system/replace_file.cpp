#include "platform/system/replace_file.h"

#include "platform/system/attributes.h"
#include "platform/system/descriptor_io.h"
#include "platform/system/dos_attributes.h"
#include "platform/system/file_descriptor.h"
#include "platform/system/folder.h"
#include "platform/system/processes.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qv::sys {
namespace {

// A target that may be replaced: none yet; a link, which the rename replaces and never writes through; or a
// regular file that is not read-only.
bool replaceable(Folder& folder, std::string_view name) {
    const auto identity = folder.identity(name);
    if (!identity || identity->isLink) {
        return true;
    }
    const auto info = folder.status(name);
    const auto attributes = folder.attributes(name);
    return info && S_ISREG(info->st_mode) && !(attributes && (*attributes & ReadOnly) != 0);
}

// Windows keeps a program's file while any process runs it, and a rename would swap it under the program
// unasked. The kernel refuses to open a running file for writing ("text file busy") and, where it no longer
// does, the processes' own program files tell. Empty when the file runs; otherwise what holds the file open
// for writing until the rename is done, since a file so held cannot be started meanwhile.
std::optional<FileDescriptor> holdUnlessRunning(int folderFd, const std::string& hostName) {
    struct stat info {};
    if (::fstatat(folderFd, hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(info.st_mode)) {
        return FileDescriptor();
    }
    FileDescriptor writer(
        ::openat(folderFd, hostName.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!writer.valid() && errno == ETXTBSY) {
        return std::nullopt;
    }
    if (writer.valid() && ::fstat(writer.get(), &info) != 0) {
        return std::nullopt;
    }
    if (anyProcessRuns({static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)})) {
        return std::nullopt;
    }
    return writer;
}

// A name for the new file beside the target that no one else picks: the program's process number and a
// count, behind a prefix that marks it as unfinished.
std::string newFileName(const std::string& targetName) {
    static std::atomic<unsigned> count{0};
    return "~" + targetName + "." + std::to_string(::getpid()) + "." + std::to_string(count++) + ".new";
}

// Writes the new content into a fresh file of the folder held open, gives it `mode` and renames it over the
// target, all through the folder's handle. `fill` writes the content into the open file; `finish` gets the
// new file before the rename (for its attributes).
bool replaceWhole(int folderFd, const std::string& targetName, mode_t mode,
                  const std::function<bool(int fd)>& fill, const std::function<void(int fd)>& finish) {
    const std::string freshName = newFileName(targetName);
    const FileDescriptor fresh(
        ::openat(folderFd, freshName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700));
    if (!fresh.valid()) {
        return false;
    }
    // A FAT medium keeps no permissions: its driver takes the mode without a word and keeps its mount's.
    bool ok = fill(fresh.get()) && ::fchmod(fresh.get(), mode) == 0 && ::fsync(fresh.get()) == 0;
    if (ok) {
        finish(fresh.get());
        const auto hold = holdUnlessRunning(folderFd, targetName);
        ok = hold && ::renameat(folderFd, freshName.c_str(), folderFd, targetName.c_str()) == 0;
    }
    if (!ok) {
        ::unlinkat(folderFd, freshName.c_str(), 0);
    }
    return ok;
}

// The same for a target named by a Windows path, resolved once through its folder.
bool replaceWhole(std::string_view target, mode_t mode, const std::function<bool(int fd)>& fill,
                  const std::function<void(int fd)>& finish) {
    std::string leaf;
    Folder folder = Folder::holding(target, leaf);
    if (!folder.isOpen() || leaf.empty() || !replaceable(folder, leaf)) {
        return false;
    }
    return replaceWhole(folder.fd(), folder.find(leaf).value_or(Folder::nameForNew(leaf)), mode, fill,
                        finish);
}

// A host target that may be replaced: none yet, a link (replaced, never written through) or a regular file.
bool hostReplaceable(int folderFd, const std::string& name) {
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    return S_ISLNK(info.st_mode) || S_ISREG(info.st_mode);
}

// A program file keeps the permissions it is given to read and write, always its owner's, and may be run
// wherever it may be read: a program downloaded by a browser (0644) runs as any other.
mode_t programMode(mode_t permissions) {
    const mode_t kept = (permissions & 0777) | S_IRUSR | S_IWUSR;
    return kept | ((kept & 0444) >> 2);
}

} // namespace

bool replaceFileWithCopy(std::string_view source, std::string_view target) {
    std::string sourceName;
    Folder from = Folder::holding(source, sourceName);
    if (!from.isOpen()) {
        return false;
    }
    // A regular file never blocks a read; the open must not block on anything else put in its place.
    const FileDescriptor in = from.open(sourceName, O_RDONLY | O_NONBLOCK);
    struct stat sourceInfo {};
    if (!in.valid() || ::fstat(in.get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) {
        return false;
    }
    std::string targetName;
    Folder to = Folder::holding(target, targetName);
    const auto targetInfo = to.isOpen() ? to.status(targetName) : std::nullopt;
    if (targetInfo && targetInfo->st_dev == sourceInfo.st_dev && targetInfo->st_ino == sourceInfo.st_ino) {
        return false;
    }
    const std::optional<int> attributes = from.attributes(sourceName);
    return replaceWhole(
        target, programMode(sourceInfo.st_mode), [&](int fd) { return copyAll(in.get(), fd); },
        [&](int fd) {
            struct stat info {};
            if (attributes && ::fstat(fd, &info) == 0) {
                const std::string path = handlePath(fd);
                writeDosAttributes(path, info, onFatMedium(path), *attributes);
            }
        });
}

bool replaceFileWithBytes(std::string_view target, std::span<const std::byte> bytes) {
    return replaceWhole(
        target, programMode(0644), [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); },
        [](int) {});
}

bool replaceHostFileWithBytes(const std::filesystem::path& target, std::span<const std::byte> bytes,
                              mode_t mode) {
    const std::string name = target.filename().string();
    const FileDescriptor folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (name.empty() || !folder.valid() || !hostReplaceable(folder.get(), name)) {
        return false;
    }
    return replaceWhole(
        folder.get(), name, mode, [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); },
        [](int) {});
}

} // namespace qv::sys
