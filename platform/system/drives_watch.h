#pragma once
// The change tests that let the drive table stay cached: the table is built again only when what it is
// built from has changed, and every change is seen at the next query.

#include "platform/system/file_descriptor.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qv::sys {

// The host's mounts as this process sees them (/proc/self/mountinfo, held open). The kernel marks that
// file with POLLPRI and POLLERR whenever a mount or unmount changes the process's mount namespace.
class MountWatch {
public:
    explicit MountWatch(std::filesystem::path mountinfo = "/proc/self/mountinfo");

    // The whole table when it is new since the last look (always at the first), else nothing. A file
    // that cannot be held open is read again at every look.
    std::optional<std::string> changedTable();

private:
    std::filesystem::path file_;
    FileDescriptor fd_;
    bool looked_ = false;
};

// One file, watched through inotify on its folder, so that any rewrite is seen, however quick, and also
// its replacement by a rename, its removal and its creation; its identity (device, inode, size and the
// change and modification times to the nanosecond) is compared as well, for a file that is a link to
// another folder.
class FileWatch {
public:
    explicit FileWatch(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // Whether the file may have changed since the last look (always at the first look, and at every look
    // when its folder cannot be watched).
    bool changed();

private:
    bool eventsNamedTheFile();

    std::filesystem::path file_;
    FileDescriptor fd_;
    bool looked_ = false;
    std::string identity_;
};

} // namespace qv::sys
