#pragma once
// The way a walk went down from a drive's root to a folder: the identity and host name of every folder on it.
// Shared and never changed, so that a folder entered from another extends the way by one step at any depth,
// and a ".." is judged against the folder the way came from, without climbing to the root.

#include "platform/system/file_identity.h"

#include <memory>
#include <string>
#include <sys/stat.h>

namespace qv::sys {

struct TrailStep;
using FolderTrail = std::shared_ptr<const TrailStep>;

struct TrailStep {
    FileIdentity folder;
    // The folder's host name in the folder above; empty for the drive's root.
    std::string name;
    // The way to the folder above; none for the drive's root.
    FolderTrail above;

    TrailStep(FileIdentity identity, std::string hostName, FolderTrail way);
    TrailStep(const TrailStep&) = delete;
    TrailStep& operator=(const TrailStep&) = delete;
    // Lets go of a long way one step at a time, never by a recursion as deep as the way.
    ~TrailStep();
};

FolderTrail trailOfRoot(const struct stat& root);
FolderTrail trailBelow(const FolderTrail& above, std::string name, const struct stat& folder);

// The way to the drive's root itself.
const FolderTrail& rootOf(const FolderTrail& trail);

// Whether the trail's host path, taken down from the drive's folder without following any link, still leads
// to the very folder the trail ends in: a folder moved off the drive since (or anything above it) does not. A
// fixed number of system calls at any depth, one more only for every 4 KiB of a path longer than a path text
// may be.
bool trailStillHolds(int drive, const FolderTrail& trail);

} // namespace qv::sys
