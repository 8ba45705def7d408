#include "platform/system/folder_trail.h"

#include "platform/system/file_descriptor.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <linux/openat2.h>
#include <string_view>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qv::sys {
namespace {

// A part of a host path below a folder, handed to the kernel in one call: a path text holds less than
// PATH_MAX bytes.
constexpr std::size_t kLongestPart = PATH_MAX - 1;

FileDescriptor openDownward(int folder, const std::string& path) {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return FileDescriptor(static_cast<int>(::syscall(SYS_openat2, folder, path.c_str(), &how, sizeof how)));
}

} // namespace

TrailStep::TrailStep(FileIdentity identity, std::string hostName, FolderTrail way)
    : folder(identity), name(std::move(hostName)), above(std::move(way)) {}

TrailStep::~TrailStep() {
    FolderTrail next = std::move(above);
    // Each step this one alone held goes with it, its own way taken over first. Every step is made as a
    // changeable object (see below) and only handed out as a constant one, so taking its way over is sound.
    while (next && next.use_count() == 1) {
        next = std::move(const_cast<TrailStep&>(*next).above);
    }
}

FolderTrail trailOfRoot(const struct stat& root) {
    return std::make_shared<TrailStep>(identityOf(root), std::string(), nullptr);
}

FolderTrail trailBelow(const FolderTrail& above, std::string name, const struct stat& folder) {
    return std::make_shared<TrailStep>(identityOf(folder), std::move(name), above);
}

const FolderTrail& rootOf(const FolderTrail& trail) {
    const FolderTrail* step = &trail;
    while ((*step)->above) {
        step = &(*step)->above;
    }
    return *step;
}

bool trailStillHolds(int drive, const FolderTrail& trail) {
    if (!trail->above) {
        return true; // the drive's own folder
    }
    std::vector<std::string_view> names;
    for (const TrailStep* step = trail.get(); step->above; step = step->above.get()) {
        names.push_back(step->name);
    }
    std::reverse(names.begin(), names.end());
    FileDescriptor at;
    std::string part;
    for (std::size_t i = 0; i < names.size(); ++i) {
        part += names[i];
        const bool last = i + 1 == names.size();
        if (!last && part.size() + 1 + names[i + 1].size() <= kLongestPart) {
            part += '/';
            continue;
        }
        FileDescriptor next = openDownward(at.valid() ? at.get() : drive, part);
        if (!next.valid()) {
            return false;
        }
        at = std::move(next);
        part.clear();
    }
    struct stat now {};
    return ::fstat(at.get(), &now) == 0 && identityOf(now) == trail->folder;
}

} // namespace qv::sys
