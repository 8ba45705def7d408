#pragma once
// Following a path on a drive as the kernel follows it, without ever leaving the drive, and naming a folder
// held open to programs that take a path.

#include "platform/system/file_descriptor.h"
#include "platform/system/folder_trail.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::sys {

// As many links as the kernel follows on one path before it gives up.
inline constexpr int kMaxLinksOnAPath = 40;
// As many components as the targets of links may add to one path; past them it names nothing. The path's own
// components never count, so an entry at any depth stays reachable by its own path.
inline constexpr std::size_t kMaxLinkComponents = 4096;

// What an open gave: the descriptor, or the errno value that left it without one. The error travels with
// the result, so that nothing run on the way back to its reader can change it.
struct OpenResult {
    FileDescriptor fd;
    int error = 0;
    // From the link walk: the way from the drive's root to what it opened.
    FolderTrail trail;
};

// Opens a path beneath a folder: the kernel follows links only while they stay below it, and fails with
// EXDEV where one leads above it by ".." or is absolute.
OpenResult openBeneath(int folder, const char* path, int flags);

// Opens what a path names from a folder of a drive, following each link as the kernel would follow it,
// one at a time from the link held open: a relative target from the link's own folder, ".." to the folder
// physically above, an absolute target from the drive's folder once the drive's root (as the drive table
// spells it, or as the kernel reports the drive held open) is stripped off it by whole components. A target
// is never cleaned as text. What would leave the drive names nothing (EXDEV), and so does a path through
// more than kMaxLinksOnAPath links or kMaxLinkComponents components of their targets (ELOOP). The walk knows
// the way it came down from the drive's root (from is the trail of fromFd): a ".." at the root names nothing,
// and any other must reach the very folder the way came from, so a folder moved off the drive while the walk
// goes through it leads nowhere; and what it opens is handed out only while the way to the folder it was
// opened from still holds from the drive's root. Each step costs the same at any depth.
OpenResult openOnDrive(int drive, const std::filesystem::path& driveRoot, const FolderTrail& from, int fromFd,
                       std::string_view path, int flags);

// Enters a sub-folder, by its host name, of a folder of a drive held open (fromFd, whose trail is from). A
// plain folder is opened without following any link, and handed out only while the way to it still holds from
// the drive's root; a link in its place is followed by openOnDrive. Either way the result carries the way to
// the folder, and the cost is the same at any depth.
OpenResult enterOnDrive(int drive, const std::filesystem::path& driveRoot, const FolderTrail& from,
                        int fromFd, const std::string& name);

// Whether a folder held open is a drive's folder or lies beneath it, found by going up from it folder by
// folder: one moved off the drive since it was opened does not.
bool liesBeneathDrive(int folder, int drive);

// The host path the kernel reports for a folder held open (/proc/self/fd/N), never a path text it was
// reached by: given only when it lies beneath the drive's own reported path and, taken through no link,
// names that very folder now.
std::optional<std::filesystem::path> reportedFolderPath(int folder, int drive);

} // namespace qv::sys
