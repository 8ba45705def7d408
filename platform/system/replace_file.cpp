#include "platform/system/replace_file.h"

#include "platform/system/attributes.h"
#include "platform/system/paths.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

bool writeAll(int fd, const std::byte* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies what is left of `in` to `out`.
bool copyAll(int in, int out) {
    std::byte buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!writeAll(out, buffer, static_cast<std::size_t>(got)))
            return false;
    }
}

bool isRunningProgramFile(const struct stat& info) {
    struct stat own {};
    return ::stat("/proc/self/exe", &own) == 0 && own.st_dev == info.st_dev && own.st_ino == info.st_ino;
}

// A target that may be replaced: none yet, or a regular file that is neither read-only nor the running
// program's own file (which Windows keeps while the program runs).
bool replaceable(const fs::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return errno == ENOENT;
    const auto attributes = hostAttributes(target);
    return S_ISREG(info.st_mode) && !(attributes && (*attributes & ReadOnly)) && !isRunningProgramFile(info);
}

// A name for the new file beside the target that no one else picks: the program's process number and a
// count, behind a prefix that marks it as unfinished.
std::string newFileName(const std::string& targetName) {
    static std::atomic<unsigned> count{0};
    return "~" + targetName + "." + std::to_string(::getpid()) + "." + std::to_string(count++) + ".new";
}

// Writes the new content into a fresh file of the target's folder and renames it over the target. `fill`
// writes the content into the open file and sets its mode; `finish` gets the new file's path before the
// rename (for its attributes).
bool replaceWhole(const fs::path& target, const std::function<bool(int fd)>& fill,
                  const std::function<void(const fs::path& fresh)>& finish) {
    if (!replaceable(target))
        return false;
    Descriptor folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return false;
    const std::string targetName = target.filename().string();
    const std::string freshName = newFileName(targetName);
    Descriptor fresh(
        ::openat(folder.get(), freshName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700));
    if (!fresh.valid())
        return false;
    bool ok = fill(fresh.get()) && ::fsync(fresh.get()) == 0;
    if (ok) {
        finish(target.parent_path() / freshName);
        ok = ::renameat(folder.get(), freshName.c_str(), folder.get(), targetName.c_str()) == 0;
    }
    if (!ok)
        ::unlinkat(folder.get(), freshName.c_str(), 0);
    return ok;
}

} // namespace

bool replaceFileWithCopy(std::string_view source, std::string_view target) {
    const auto from = hostPath(source);
    const auto to = hostPath(target);
    if (!from || !to)
        return false;
    Descriptor in(::open(from->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat sourceInfo {};
    if (!in.valid() || ::fstat(in.get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return false;
    struct stat targetInfo {};
    if (::stat(to->c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev &&
        targetInfo.st_ino == sourceInfo.st_ino)
        return false;
    const int flags = ::fcntl(in.get(), F_GETFL);
    if (flags < 0 || ::fcntl(in.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return false;
    const std::optional<int> attributes = hostAttributes(*from);
    return replaceWhole(
        *to,
        [&](int fd) {
            return copyAll(in.get(), fd) && ::fchmod(fd, (sourceInfo.st_mode & 07777) | S_IWUSR) == 0;
        },
        [&](const fs::path& fresh) {
            if (attributes)
                setHostAttributes(fresh, *attributes);
        });
}

bool replaceFileWithBytes(std::string_view target, std::span<const std::byte> bytes) {
    const auto to = hostPath(target);
    if (!to)
        return false;
    return replaceWhole(
        *to, [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, 0755) == 0; },
        [](const fs::path&) {});
}

} // namespace qv::sys
