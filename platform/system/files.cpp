#include "platform/system/files.h"

#include "platform/system/ansi.h"
#include "platform/system/attributes.h"
#include "platform/system/descriptor_io.h"
#include "platform/system/dos_attributes.h"
#include "platform/system/file_copy.h"
#include "platform/system/folder.h"

#include <algorithm>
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

// A reader waits this long for a writer's whole-file lock before it gives up, as a read of a locked file
// fails on Windows.
constexpr int kLockAttempts = 10;
constexpr auto kLockPause = std::chrono::milliseconds(20);

// Opens a regular file of a folder for reading. The open itself must not block: a named pipe or a device
// planted under a file's name, or put there between a check and the open, would otherwise hang whoever
// reads it. A regular file never blocks a read, so the descriptor stays as it was opened.
FileDescriptor openRegularFile(Folder& folder, std::string_view name, struct stat& info) {
    FileDescriptor fd = folder.open(name, O_RDONLY | O_NONBLOCK);
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileDescriptor();
    }
    return fd;
}

// A file that may be replaced: none yet, a link (which is replaced, never written through), or a regular
// file that is not read-only.
bool replaceable(Folder& folder, std::string_view name) {
    const auto identity = folder.identity(name);
    const auto info = folder.status(name);
    if (!identity || identity->isLink || !info) {
        return true;
    }
    const auto attributes = folder.attributes(name);
    return S_ISREG(info->st_mode) && !(attributes && (*attributes & ReadOnly) != 0);
}

// Open, lock the whole file, replace its content, unlock, close. The content is cut only once the lock is
// held, so that a reader never sees a half-written file.
FileDescriptor writeLocked(Folder& folder, std::string_view name, const void* data, std::size_t size,
                           mode_t mode) {
    if (!replaceable(folder, name)) {
        return FileDescriptor();
    }
    FileDescriptor fd = folder.openForWriting(name, mode);
    if (!fd.valid() || ::flock(fd.get(), LOCK_EX) != 0) {
        return FileDescriptor();
    }
    const bool ok = ::ftruncate(fd.get(), 0) == 0 && writeAll(fd.get(), data, size);
    ::flock(fd.get(), LOCK_UN);
    return ok ? std::move(fd) : FileDescriptor();
}

} // namespace

bool exists(std::string_view winPath) {
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    return folder.isOpen() && folder.status(leaf).has_value();
}

std::optional<EntryIdentity> entryIdentity(std::string_view winPath) {
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    if (!folder.isOpen()) {
        return std::nullopt;
    }
    // The identity chooses which processes a deletion ends: taken only of a file on the drive.
    auto identity = folder.identity(leaf);
    return folder.stillOnDrive() ? identity : std::nullopt;
}

std::optional<std::int64_t> fileLength(std::string_view winPath) {
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    return folder.isOpen() ? folder.fileLength(leaf) : std::nullopt;
}

bool copyFile(std::string_view from, std::string_view to, bool replace) {
    std::string sourceName;
    Folder source = Folder::holding(from, sourceName);
    if (!source.isOpen()) {
        return false;
    }
    struct stat sourceInfo {};
    FileDescriptor in = openRegularFile(source, sourceName, sourceInfo);
    if (!in.valid() || !source.stillOnDrive()) {
        return false; // before the target is touched: a failed copy leaves no empty file behind
    }
    return copyOpenFile(in.get(), sourceInfo, source.attributes(sourceName), to, replace);
}

bool copyOpenFile(int source, const struct stat& sourceInfo, std::optional<int> sourceAttributes,
                  std::string_view to, bool replace) {
    std::string targetName;
    Folder target = Folder::holding(to, targetName);
    if (!target.isOpen() || targetName.empty()) {
        return false;
    }
    if (const auto targetInfo = target.status(targetName)) {
        const bool sameFile =
            targetInfo->st_dev == sourceInfo.st_dev && targetInfo->st_ino == sourceInfo.st_ino;
        if (!replace || sameFile || !replaceable(target, targetName)) {
            return false;
        }
    }
    FileDescriptor out = target.openForWriting(targetName, 0600);
    if (!out.valid() || ::flock(out.get(), LOCK_EX) != 0) {
        return false;
    }
    const bool ok = ::ftruncate(out.get(), 0) == 0 && copyAll(source, out.get());
    ::flock(out.get(), LOCK_UN);
    if (!ok) {
        return false;
    }
    // The copy keeps the source's permissions (a program stays a program) and attributes. Media without
    // permissions or attribute storage still get the bytes.
    [[maybe_unused]] const int modeResult = ::fchmod(out.get(), (sourceInfo.st_mode & 07777) | S_IWUSR);
    if (sourceAttributes) {
        target.setAttributes(targetName, *sourceAttributes);
    }
    return true;
}

bool deleteFile(std::string_view winPath) {
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    return folder.isOpen() && folder.deleteFile(leaf);
}

bool makeFolder(std::string_view winPath) {
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    return folder.isOpen() && folder.makeFolder(leaf);
}

std::optional<std::string> readFirstLine(std::string_view winPath) {
    std::optional<FileReader> reader = FileReader::open(winPath);
    if (!reader || !reader->lockShared()) {
        return std::nullopt;
    }
    const std::optional<std::string> line = reader->readLine();
    if (reader->failed()) {
        return std::nullopt;
    }
    return fromAnsi(line.value_or(std::string()));
}

bool writeTextFile(std::string_view winPath, std::string_view utf8Text) {
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    const std::string ansi = toAnsi(utf8Text);
    return folder.isOpen() && writeLocked(folder, leaf, ansi.data(), ansi.size(), 0666).valid();
}

bool writeBinaryFile(std::string_view winPath, std::span<const std::byte> bytes) {
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    return folder.isOpen() && writeLocked(folder, leaf, bytes.data(), bytes.size(), 0666).valid();
}

std::optional<FileReader> FileReader::open(std::string_view winPath) {
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    return folder.isOpen() ? open(folder, leaf) : std::nullopt;
}

std::optional<FileReader> FileReader::open(Folder& folder, std::string_view name) {
    struct stat info {};
    FileDescriptor fd = openRegularFile(folder, name, info);
    if (!fd.valid()) {
        return std::nullopt;
    }
    const bool onFat = folder.onFat(info.st_dev, fd.get());
    return FileReader(std::move(fd), info, onFat);
}

FileReader::FileReader(FileDescriptor fd, const struct stat& status, bool onFat)
    : fd_(std::move(fd)), status_(status), onFat_(onFat), length_(static_cast<std::int64_t>(status.st_size)) {
}

bool FileReader::makeOrdinary() {
    if (!fd_.valid()) {
        return false;
    }
    // Most files made ordinary are ordinary on the host already: only stored bits may need to go.
    if ((status_.st_mode & S_IWUSR) != 0 && !onFat_) {
        return clearStoredAttributes(fd_.get());
    }
    return writeDosAttributes(handlePath(fd_.get()), status_, onFat_, Normal);
}

// Reads up to count bytes of the file, never past the read limit; 0 at the end (the limit's included) or on
// an error.
std::size_t FileReader::fetch(void* into, std::size_t count) {
    // What was read so far is what was handed out and what still waits in the buffer.
    const std::int64_t fetched = position_ + static_cast<std::int64_t>(end_ - begin_);
    const auto left = static_cast<std::uint64_t>(std::max<std::int64_t>(readLimit_ - fetched, 0));
    const ssize_t got = left == 0 ? 0 : readSome(fd_.get(), into, std::min<std::uint64_t>(count, left));
    failed_ = got < 0;
    atEnd_ = got == 0;
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool FileReader::refill() {
    if (atEnd_ || failed_ || !fd_.valid()) {
        return false;
    }
    if (!buffer_) {
        buffer_ = std::make_unique_for_overwrite<std::byte[]>(kBufferSize);
    }
    begin_ = end_ = 0;
    end_ = fetch(buffer_.get(), kBufferSize);
    return end_ > 0;
}

std::size_t FileReader::read(void* buffer, std::size_t count) {
    auto* out = static_cast<std::byte*>(buffer);
    std::size_t copied = 0;
    while (copied < count) {
        if (begin_ == end_ && count - copied >= kDirectReadSize && !atEnd_ && !failed_ && fd_.valid()) {
            // A read of a page or more goes straight into the caller's buffer.
            const std::size_t got = fetch(out + copied, count - copied);
            if (got == 0) {
                break;
            }
            copied += got;
            position_ += static_cast<std::int64_t>(got);
            continue;
        }
        if (begin_ == end_ && !refill()) {
            break;
        }
        const std::size_t take = std::min(count - copied, end_ - begin_);
        std::memcpy(out + copied, buffer_.get() + begin_, take);
        consume(take);
        copied += take;
    }
    return copied;
}

bool FileReader::lockShared() {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (::flock(fd_.get(), LOCK_SH | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        std::this_thread::sleep_for(kLockPause);
    }
    return false;
}

void FileReader::consume(std::size_t count) {
    begin_ += count;
    position_ += static_cast<std::int64_t>(count);
}

// Reads past what is left of the line handed out last; false when the file ends (or fails) first. A line
// too long to keep is skipped a buffer at a time, so its length costs time, never memory.
bool FileReader::skipLineRest() {
    while (lineRest_ != LineRest::None) {
        if (begin_ == end_ && !refill()) {
            lineRest_ = LineRest::None;
            return false;
        }
        const auto* from = reinterpret_cast<const char*>(buffer_.get() + begin_);
        if (lineRest_ == LineRest::LineFeed) {
            if (*from == '\n') {
                consume(1);
            }
            lineRest_ = LineRest::None;
            continue;
        }
        const auto* carriageReturn = static_cast<const char*>(std::memchr(from, '\r', end_ - begin_));
        if (carriageReturn == nullptr) {
            consume(end_ - begin_);
            continue;
        }
        consume(static_cast<std::size_t>(carriageReturn - from) + 1);
        lineRest_ = LineRest::LineFeed;
    }
    return true;
}

std::optional<std::string> FileReader::readLine() {
    // Whatever is left of the last line begins where it stopped, and the next line after that: past the
    // line limit neither is read.
    if (position_ >= lineLimit_ || !skipLineRest() || position_ >= lineLimit_) {
        return std::nullopt;
    }
    std::string line;
    bool started = false;
    for (;;) {
        if (begin_ == end_ && !refill()) {
            return started && !failed_ ? std::optional(std::move(line)) : std::nullopt;
        }
        started = true;
        const auto* from = reinterpret_cast<const char*>(buffer_.get() + begin_);
        const std::size_t available = end_ - begin_;
        const auto* carriageReturn = static_cast<const char*>(std::memchr(from, '\r', available));
        const std::size_t length =
            carriageReturn != nullptr ? static_cast<std::size_t>(carriageReturn - from) : available;
        const std::size_t room = kMaxLineLength - line.size();
        if (length > room) {
            line.append(from, room);
            consume(room);
            lineRest_ = LineRest::Overlong;
            return line;
        }
        line.append(from, length);
        consume(length);
        if (carriageReturn != nullptr) {
            consume(1);
            lineRest_ = LineRest::LineFeed;
            return line;
        }
    }
}

} // namespace qv::sys
