#include "platform/system/drives_watch.h"

#include "platform/system/file_descriptor.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readFrom(int fd) {
    std::string content;
    std::array<char, 16384> buffer;
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return content;
        }
        content.append(buffer.data(), static_cast<std::size_t>(got));
        offset += got;
    }
}

std::optional<std::string> readFile(const fs::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        return std::nullopt;
    }
    return readFrom(fd.get());
}

// What a rewrite changes: the file behind the path, its size and its times to the nanosecond.
std::string identityOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return {};
    }
    const long long fields[] = {
        static_cast<long long>(info.st_dev),          static_cast<long long>(info.st_ino),
        static_cast<long long>(info.st_size),         static_cast<long long>(info.st_mtim.tv_sec),
        static_cast<long long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_ctim.tv_sec),
        static_cast<long long>(info.st_ctim.tv_nsec),
    };
    return std::string(reinterpret_cast<const char*>(fields), sizeof fields);
}

constexpr std::uint32_t kFolderEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                        IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

MountWatch::MountWatch(fs::path mountinfo)
    : file_(std::move(mountinfo)), fd_(::open(file_.c_str(), O_RDONLY | O_CLOEXEC)) {}

std::optional<std::string> MountWatch::changedTable() {
    if (!fd_.valid()) {
        return readFile(file_).value_or(std::string());
    }
    // The poll also takes the mark off, so a change made while the table is read below is reported at
    // the next look.
    pollfd watched{fd_.get(), POLLPRI, 0};
    const bool marked = ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLPRI | POLLERR)) != 0;
    if (looked_ && !marked) {
        return std::nullopt;
    }
    looked_ = true;
    return readFrom(fd_.get()).value_or(std::string());
}

FileWatch::FileWatch(fs::path file) : file_(std::move(file)), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    if (fd_.valid() && ::inotify_add_watch(fd_.get(), folder.c_str(), kFolderEvents) < 0) {
        fd_.reset();
    }
}

bool FileWatch::eventsNamedTheFile() {
    if (!fd_.valid()) {
        return true;
    }
    const std::string name = file_.filename().string();
    bool named = false;
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t got = ::read(fd_.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* eventName = buffer.data() + at + sizeof event;
            if (event.mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                named = true;
            } else if (event.len > 0 && name == eventName) {
                named = true;
            }
            if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                // The folder went away or moved: its path may now name another folder, so the watch is of
                // no more use and every look reads the file again.
                fd_.reset();
                return true;
            }
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    return named;
}

bool FileWatch::changed() {
    // Events first, then the identity: a rewrite after this look shows at the next one.
    const bool named = eventsNamedTheFile();
    std::string identity = identityOf(file_);
    const bool differs = identity != identity_;
    identity_ = std::move(identity);
    const bool first = !looked_;
    looked_ = true;
    return first || named || differs;
}

} // namespace qv::sys
