#pragma once
// The drive table the host's mounts give.

#include "platform/system/drives.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::sys {

// Where a live system keeps what the table is built from; tests and benchmarks point these at fixtures.
struct MountSources {
    std::filesystem::path sysRoot = "/sys";
    // udev's device database, where a block device's file-system identifier is kept.
    std::filesystem::path udevData = "/run/udev/data";
    // Whose desktop mounts media under /media/<user> and /run/media/<user>; empty: nobody's.
    std::string desktopUser;
    // The store of remembered letters; empty: letters go in mount order and nothing is remembered.
    std::filesystem::path letterStore;
};

// The live system's sources: the user running the program and the store in the user's configuration.
MountSources liveMountSources();

// The table the mounts give: "/" is C: (fixed); removable media (the desktop's media mounts among them),
// CD-ROMs and network mounts get letters from D:, each the letter remembered for its volume when it is
// free, else the lowest free one.
std::vector<Drive> drivesFromMountInfo(std::string_view mountinfo, const MountSources& sources);

class MountWatch;

// The table the mounts give, kept until the kernel reports a change of the mounts.
class MountedDrives {
public:
    MountedDrives(std::filesystem::path mountinfo, MountSources sources);
    ~MountedDrives();
    MountedDrives(const MountedDrives&) = delete;
    MountedDrives& operator=(const MountedDrives&) = delete;

    // The table as it stands: built again first when the mounts changed since the last call.
    std::shared_ptr<const std::vector<Drive>> current();

private:
    std::unique_ptr<MountWatch> watch_;
    MountSources sources_;
    std::shared_ptr<const std::vector<Drive>> table_;
};

} // namespace qv::sys
