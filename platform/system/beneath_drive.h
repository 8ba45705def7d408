#pragma once
// Following a path on a drive as the kernel follows it, without ever leaving the drive, and naming a folder
// held open to programs that take a path.

#include "platform/system/file_descriptor.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace qv::sys {

// As many links as the kernel follows on one path before it gives up.
inline constexpr int kMaxLinksOnAPath = 40;

// What an open gave: the descriptor, or the errno value that left it without one. The error travels with
// the result, so that nothing run on the way back to its reader can change it.
struct OpenResult {
    FileDescriptor fd;
    int error = 0;
};

// Opens a path beneath a folder: the kernel follows links only while they stay below it, and fails with
// EXDEV where one leads above it by ".." or is absolute.
OpenResult openBeneath(int folder, const char* path, int flags);

// Opens what a path names from a folder of a drive, following each link as the kernel would follow it,
// one at a time from the link held open: a relative target from the link's own folder, ".." to the folder
// physically above, an absolute target from the drive's folder once the drive's root (as the drive table
// spells it, or as the kernel reports the drive held open) is stripped off it by whole components. A target
// is never cleaned as text. What would leave the drive names nothing (EXDEV), and so does a path through
// more than kMaxLinksOnAPath links (ELOOP). Each ".." is judged from the folder it reaches, and what the walk
// reaches is handed out only while the folder it was opened from lies beneath the drive's root, so a folder
// moved off the drive while the walk goes through it leads nowhere.
OpenResult openOnDrive(int drive, const std::filesystem::path& driveRoot, int from, std::string_view path,
                       int flags);

// Whether a folder held open is a drive's folder or lies beneath it, found by going up from it folder by
// folder: one moved off the drive since it was opened does not.
bool liesBeneathDrive(int folder, int drive);

// The host path the kernel reports for a folder held open (/proc/self/fd/N), never a path text it was
// reached by: given only when it lies beneath the drive's own reported path and, taken through no link,
// names that very folder now.
std::optional<std::filesystem::path> reportedFolderPath(int folder, int drive);

} // namespace qv::sys
