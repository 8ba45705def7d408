#pragma once
// Files by their Windows paths: existence, length, copying, deletion, folders, text files read and
// written whole under a lock, and buffered reading.

#include "platform/system/file_descriptor.h"
#include "platform/system/file_identity.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace qv::sys {

// Whether a file or folder of that path exists.
bool exists(std::string_view winPath);

// What an entry is on the host: whether it is a symbolic link, and the identity (device and inode) of what
// it leads to, absent for a dangling link. Lets a walk tell a folder it has already taken up.
struct EntryIdentity {
    bool isLink = false;
    std::optional<FileIdentity> target;
};
std::optional<EntryIdentity> entryIdentity(std::string_view winPath);

// The identity of what an entry is or leads to; none for a missing entry or a dangling link.
inline std::optional<FileIdentity> targetIdentity(const std::optional<EntryIdentity>& entry) {
    return entry ? entry->target : std::nullopt;
}

// Length in bytes of a file; empty when it is missing or a folder.
std::optional<std::int64_t> fileLength(std::string_view winPath);

// Copies a file with its attributes and permissions. Fails when the source is no file, or the target
// exists and replace is false, or the target is read-only or no regular file (a folder, a named pipe).
bool copyFile(std::string_view from, std::string_view to, bool replace);

// Deletes a file; fails on read-only files, folders and missing files.
bool deleteFile(std::string_view winPath);

// Creates one folder; fails when it exists or its parent does not.
bool makeFolder(std::string_view winPath);

// The longest line a reader of text keeps: what a Windows path can hold. Whatever a file's size, a reader
// of a device's or a server's text keeps no more than this of a line.
inline constexpr std::size_t kMaxLineLength = 32767;

// The first line of a Windows-1252 text file, in UTF-8: a line ends at CR or CR LF, a lone LF stays in the
// line; an empty file gives "". At most kMaxLineLength characters of it are read. Empty when the file
// cannot be opened or read (a folder, a named pipe, a file locked by a writer).
std::optional<std::string> readFirstLine(std::string_view winPath);

// Replaces a whole file with the text in Windows-1252 under a lock on the whole file. Fails on read-only
// files and on anything that is no regular file.
bool writeTextFile(std::string_view winPath, std::string_view utf8Text);

// Replaces a whole file with the bytes under a lock on the whole file. A program file is written by
// replaceFileWithBytes (replace_file.h) instead.
bool writeBinaryFile(std::string_view winPath, std::span<const std::byte> bytes);

class Folder;

// Buffered sequential reading of a file's bytes.
class FileReader {
public:
    // The size of the reader's own buffer, for reads smaller than a page; larger ones go straight to the
    // caller's buffer.
    static constexpr std::size_t kBufferSize = 64 * 1024;
    static constexpr std::size_t kDirectReadSize = 4096;

    static std::optional<FileReader> open(std::string_view winPath);
    // A file of a folder held open, by its Windows name.
    static std::optional<FileReader> open(Folder& folder, std::string_view name);

    // Copies up to count bytes into buffer and returns how many were copied: fewer than count only at the
    // end of the file or on a read error (see failed()).
    std::size_t read(void* buffer, std::size_t count);

    // The next line of a text file, in the file's own bytes: a line ends at CR or CR LF, a lone LF stays in
    // the line, and the last line needs no line end. At most kMaxLineLength bytes of a line are kept; the
    // rest of a longer one is skipped, unread until the next line is asked for. Empty at the end of the file
    // (a line that begins past the limit of limitToLinesBeginningWithin included) or on a read error.
    std::optional<std::string> readLine();

    // Reads no line that begins past the file's first `bytes` bytes: there the file counts as ended. A line
    // that begins within them is read as any line is, to its end or to the line bound, wherever it ends; so
    // no more than `bytes` and kMaxLineLength bytes are read in all, by lines or by blocks. Set before the
    // first read, it bounds what a file of any size costs without cutting a line short.
    void limitToLinesBeginningWithin(std::int64_t bytes) {
        lineLimit_ = bytes;
        readLimit_ = bytes + static_cast<std::int64_t>(kMaxLineLength);
    }

    // Takes a shared lock on the whole file, waiting a moment for a writer that holds it, as a read of a
    // file locked by its writer fails on Windows. False when the writer keeps it.
    bool lockShared();

    // Whether a read error happened (as opposed to the end of the file).
    bool failed() const { return failed_; }

    // The read position: bytes handed out so far.
    std::int64_t position() const { return position_; }

    // Length of the file when it was opened.
    std::int64_t length() const { return length_; }

    // The file read (its device and inode), whatever names lead to it.
    FileIdentity identity() const { return identityOf(status_); }

    // Makes the file an ordinary one (no read-only, hidden, system or archive bit), through the handle it is
    // read by: it is the very file read, whatever took its name meanwhile.
    bool makeOrdinary();

private:
    // What is left of the line handed out last: nothing, the LF of a CR LF, or the rest of a line too long
    // to keep.
    enum class LineRest { None, LineFeed, Overlong };

    FileReader(FileDescriptor fd, const struct stat& status, bool onFat);
    std::size_t fetch(void* into, std::size_t count);
    bool refill();
    void consume(std::size_t count);
    bool skipLineRest();

    FileDescriptor fd_;
    struct stat status_ {};
    bool onFat_ = false;
    std::int64_t length_ = 0;
    std::int64_t position_ = 0;
    // No line begins at or past lineLimit_; no byte at or past readLimit_ is read.
    std::int64_t lineLimit_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t readLimit_ = std::numeric_limits<std::int64_t>::max();
    std::unique_ptr<std::byte[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool failed_ = false;
    bool atEnd_ = false;
    LineRest lineRest_ = LineRest::None;
};

} // namespace qv::sys
