#include "platform/system/files.h"

#include "platform/system/ansi.h"
#include "platform/system/attributes.h"
#include "platform/system/paths.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

// A reader waits this long for a writer's whole-file lock before it gives up, as a read of a locked file
// fails on Windows.
constexpr int lockAttempts = 10;
constexpr auto lockPause = std::chrono::milliseconds(20);

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::optional<struct stat> statOf(const fs::path& host) {
    struct stat info {};
    if (::stat(host.c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

bool isReadOnly(const fs::path& host) {
    const auto attributes = hostAttributes(host);
    return attributes && (*attributes & ReadOnly) != 0;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

ssize_t readSome(int fd, void* data, std::size_t size) {
    ssize_t got = 0;
    do {
        got = ::read(fd, data, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

bool lockShared(int fd) {
    for (int attempt = 0; attempt < lockAttempts; ++attempt) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        std::this_thread::sleep_for(lockPause);
    }
    return false;
}

// Opens a regular file for reading, or for writing (created when missing). The open itself must not block:
// a named pipe or a device planted under a file's name, or put there between a check and the open, would
// otherwise hang whoever reads or writes it.
FileDescriptor openRegular(const fs::path& host, int access, struct stat& info, mode_t mode = 0) {
    FileDescriptor fd(::open(host.c_str(), access | O_CLOEXEC | O_NONBLOCK, mode));
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileDescriptor(-1);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return FileDescriptor(-1);
    return FileDescriptor(fd.release());
}

FileDescriptor openRegularFile(const fs::path& host, struct stat& info) {
    return openRegular(host, O_RDONLY, info);
}

FileDescriptor openRegularFileForWriting(const fs::path& host, mode_t mode) {
    struct stat info {};
    return openRegular(host, O_WRONLY | O_CREAT, info, mode);
}

// A file that may be replaced: none yet, or a regular file that is not read-only.
bool replaceable(const fs::path& host) {
    const auto info = statOf(host);
    return !info || (S_ISREG(info->st_mode) && !isReadOnly(host));
}

// Open, lock the whole file, replace its content, unlock, close. The content is cut only once the lock is
// held, so that a reader never sees a half-written file.
bool writeLocked(const fs::path& host, const void* data, std::size_t size, mode_t mode) {
    if (!replaceable(host))
        return false;
    FileDescriptor fd = openRegularFileForWriting(host, mode);
    if (!fd.valid() || ::flock(fd.get(), LOCK_EX) != 0)
        return false;
    const bool ok = ::ftruncate(fd.get(), 0) == 0 && writeAll(fd.get(), data, size);
    ::flock(fd.get(), LOCK_UN);
    return ok;
}

} // namespace

bool exists(std::string_view winPath) {
    const auto host = hostPath(winPath);
    return host && statOf(*host).has_value();
}

std::optional<EntryIdentity> entryIdentity(std::string_view winPath) {
    const auto host = hostPath(winPath);
    struct stat info {};
    if (!host || ::lstat(host->c_str(), &info) != 0)
        return std::nullopt;
    EntryIdentity identity;
    identity.isLink = S_ISLNK(info.st_mode);
    if (!identity.isLink || ::stat(host->c_str(), &info) == 0)
        identity.target = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return identity;
}

std::optional<std::int64_t> fileLength(std::string_view winPath) {
    const auto host = hostPath(winPath);
    const auto info = host ? statOf(*host) : std::nullopt;
    if (!info || !S_ISREG(info->st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(info->st_size);
}

bool copyFile(std::string_view from, std::string_view to, bool replace) {
    const auto source = hostPath(from);
    const auto target = hostPath(to);
    const auto sourceInfo = source ? statOf(*source) : std::nullopt;
    if (!target || !sourceInfo || !S_ISREG(sourceInfo->st_mode))
        return false;
    if (const auto targetInfo = statOf(*target)) {
        const bool sameFile =
            targetInfo->st_dev == sourceInfo->st_dev && targetInfo->st_ino == sourceInfo->st_ino;
        if (!replace || sameFile || !replaceable(*target))
            return false;
    }
    struct stat openedInfo {};
    FileDescriptor in = openRegularFile(*source, openedInfo);
    if (!in.valid())
        return false; // before the target is touched: a failed copy leaves no empty file behind
    FileDescriptor out = openRegularFileForWriting(*target, 0600);
    if (!out.valid() || ::flock(out.get(), LOCK_EX) != 0)
        return false;
    bool ok = ::ftruncate(out.get(), 0) == 0;
    char buffer[64 * 1024];
    for (ssize_t got = 0; ok && (got = readSome(in.get(), buffer, sizeof buffer)) != 0;)
        ok = got > 0 && writeAll(out.get(), buffer, static_cast<std::size_t>(got));
    ::flock(out.get(), LOCK_UN);
    if (!ok)
        return false;
    // The copy keeps the source's permissions (a program stays a program) and attributes. Media without
    // permissions or attribute storage still get the bytes.
    [[maybe_unused]] const int modeResult = ::fchmod(out.get(), (sourceInfo->st_mode & 07777) | S_IWUSR);
    if (const auto attributes = hostAttributes(*source))
        setHostAttributes(*target, *attributes);
    return true;
}

namespace {

// Windows keeps a running program's file: it cannot be deleted while the program runs.
bool isOwnProgramFile(const struct stat& info) {
    struct stat own {};
    return ::stat("/proc/self/exe", &own) == 0 && own.st_dev == info.st_dev && own.st_ino == info.st_ino;
}

} // namespace

bool deleteFile(std::string_view winPath) {
    const auto host = hostPath(winPath);
    struct stat info {};
    if (!host || ::lstat(host->c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    if (!S_ISLNK(info.st_mode) && (isReadOnly(*host) || isOwnProgramFile(info)))
        return false;
    return ::unlink(host->c_str()) == 0;
}

bool makeFolder(std::string_view winPath) {
    const auto host = hostPath(winPath);
    return host && ::mkdir(host->c_str(), 0777) == 0;
}

std::optional<std::string> readFirstLine(std::string_view winPath) {
    const auto host = hostPath(winPath);
    if (!host)
        return std::nullopt;
    struct stat info {};
    FileDescriptor fd = openRegularFile(*host, info);
    if (!fd.valid() || !lockShared(fd.get()))
        return std::nullopt;
    std::string line;
    char buffer[4096];
    for (;;) {
        const ssize_t got = readSome(fd.get(), buffer, sizeof buffer);
        if (got < 0)
            return std::nullopt;
        const std::string_view chunk(buffer, static_cast<std::size_t>(got));
        const auto end = chunk.find('\r');
        line.append(chunk.substr(0, end));
        if (got == 0 || end != std::string_view::npos)
            break;
    }
    return fromAnsi(line);
}

bool writeTextFile(std::string_view winPath, std::string_view utf8Text) {
    const auto host = hostPath(winPath);
    const std::string ansi = toAnsi(utf8Text);
    return host && writeLocked(*host, ansi.data(), ansi.size(), 0666);
}

bool writeBinaryFile(std::string_view winPath, std::span<const std::byte> bytes, bool executable) {
    const auto host = hostPath(winPath);
    if (!host || !writeLocked(*host, bytes.data(), bytes.size(), executable ? 0777 : 0666))
        return false;
    if (executable) {
        // Replacing an existing file keeps its mode: give execute permission wherever it may be read.
        if (const auto info = statOf(*host))
            ::chmod(host->c_str(), (info->st_mode & 07777) | ((info->st_mode & 0444) >> 2));
    }
    return true;
}

std::optional<FileReader> FileReader::open(std::string_view winPath) {
    const auto host = hostPath(winPath);
    if (!host)
        return std::nullopt;
    struct stat info {};
    FileDescriptor fd = openRegularFile(*host, info);
    if (!fd.valid())
        return std::nullopt;
    return FileReader(fd.release(), static_cast<std::int64_t>(info.st_size));
}

FileReader::FileReader(int fd, std::int64_t length)
    : fd_(fd), length_(length), buffer_(std::make_unique<std::byte[]>(bufferSize)) {}

FileReader::FileReader(FileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), length_(other.length_), position_(other.position_),
      buffer_(std::move(other.buffer_)), begin_(other.begin_), end_(other.end_), failed_(other.failed_),
      atEnd_(other.atEnd_) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        length_ = other.length_;
        position_ = other.position_;
        buffer_ = std::move(other.buffer_);
        begin_ = other.begin_;
        end_ = other.end_;
        failed_ = other.failed_;
        atEnd_ = other.atEnd_;
    }
    return *this;
}

FileReader::~FileReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileReader::refill() {
    if (atEnd_ || failed_ || fd_ < 0)
        return false;
    const ssize_t got = readSome(fd_, buffer_.get(), bufferSize);
    if (got < 0)
        failed_ = true;
    else if (got == 0)
        atEnd_ = true;
    begin_ = 0;
    end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return end_ > 0;
}

std::size_t FileReader::read(void* buffer, std::size_t count) {
    auto* out = static_cast<std::byte*>(buffer);
    std::size_t copied = 0;
    while (copied < count) {
        if (begin_ == end_ && !refill())
            break;
        const std::size_t take = std::min(count - copied, end_ - begin_);
        std::memcpy(out + copied, buffer_.get() + begin_, take);
        begin_ += take;
        copied += take;
    }
    position_ += static_cast<std::int64_t>(copied);
    return copied;
}

} // namespace qv::sys
