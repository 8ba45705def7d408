#include "scan/descent_guard.h"

#include "platform/system/paths.h"

#include <optional>
#include <sys/stat.h>

namespace qv {

namespace {

struct HostFolder {
    bool isLink = false;
    // What the folder is on the host, links followed; empty for a dangling link.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> id;
};

std::optional<HostFolder> inspect(std::string_view winFolder) {
    const auto host = sys::hostPath(winFolder);
    if (!host) {
        return std::nullopt;
    }
    struct stat info {};
    if (::lstat(host->c_str(), &info) != 0) {
        return std::nullopt;
    }
    HostFolder folder;
    folder.isLink = S_ISLNK(info.st_mode);
    if (!folder.isLink || ::stat(host->c_str(), &info) == 0) {
        folder.id = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    }
    return folder;
}

} // namespace

void DescentGuard::noteTaken(std::string_view winFolder) {
    if (const auto folder = inspect(winFolder); folder && folder->id) {
        onList_.insert(*folder->id);
    }
}

bool DescentGuard::admit(std::string_view winFolder) {
    const auto folder = inspect(winFolder);
    // A folder the host cannot show us is listed like any other: its listings
    // simply give no names.
    if (!folder) {
        return true;
    }
    if (folder->isLink || !folder->id) {
        return false;
    }
    return onList_.insert(*folder->id).second;
}

} // namespace qv
