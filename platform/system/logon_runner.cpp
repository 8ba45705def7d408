/*
 * Places a runner program, handed in as bytes, at a fixed path under the user's data folder and
 * reports that path. setLogonRunner must come first. placeLogonRunner then keeps a file there that
 * already holds exactly those bytes with mode 0755, and otherwise writes the bytes over it. With
 * no bytes handed, an executable regular file already at the path is accepted as it is.
 */
#include "platform/system/logon_runner.h"

#include "platform/system/descriptor_io.h"
#include "platform/system/file_descriptor.h"
#include "platform/system/replace_file.h"
#include "platform/system/user_store.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kRunnerMode = 0755;

std::span<const std::byte>& handedBytes() {
    // Only the span is kept, not a copy, so the bytes handed must outlive every later
    // placeLogonRunner call.
    static std::span<const std::byte> bytes;
    return bytes;
}

// Whether the file at path is a regular file (no link) of the runner's mode holding exactly these bytes.
// Reads at most one byte more than the bytes hold, whatever the file's size.
bool holdsExactly(const fs::path& path, std::span<const std::byte> bytes) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_mode & 07777) != kRunnerMode || static_cast<std::size_t>(info.st_size) != bytes.size()) {
        return false;
    }
    // The buffer is one byte longer than expected, so a file that grew after the fstat fills it:
    // with 100 bytes expected, reading 101 fails the size check.
    std::vector<std::byte> held(bytes.size() + 1);
    std::size_t got = 0;
    while (got < held.size()) {
        const ssize_t n = readSome(fd.get(), held.data() + got, held.size() - got);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return got == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
}

bool isExecutableFile(const fs::path& path) {
    struct stat info {};
    // lstat judges a link at the path by itself, so a link never counts as the runner.
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR) != 0;
}

} // namespace

void setLogonRunner(std::span<const std::byte> bytes) {
    handedBytes() = bytes;
}

fs::path logonRunnerPath() {
    return userDataFolder() / "quorvex" / "qvrunonce.exe";
}

std::optional<fs::path> placeLogonRunner() {
    const fs::path runner = logonRunnerPath();
    const std::span<const std::byte> bytes = handedBytes();
    if (bytes.empty()) {
        return isExecutableFile(runner) ? std::optional(runner) : std::nullopt;
    }
    if (holdsExactly(runner, bytes)) {
        return runner;
    }
    std::error_code error;
    fs::create_directories(runner.parent_path(), error);
    if (!replaceHostFileWithBytes(runner, bytes, kRunnerMode)) {
        return std::nullopt;
    }
    return runner;
}

} // namespace qv::sys
