#include "platform/system/drives_mounts.h"

#include "platform/system/drives_letters.h"
#include "platform/system/drives_watch.h"
#include "platform/system/file_descriptor.h"
#include "platform/system/user_store.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 2> cdRomFileSystems = {"iso9660", "udf"};
constexpr std::array<std::string_view, 10> networkFileSystems = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph", "fuse.sshfs", "davfs",
};
// Where the desktop (udisks) mounts a user's media.
constexpr std::array<std::string_view, 2> desktopMediaFolders = {"/media/", "/run/media/"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// One line of mountinfo, the fields the table needs.
struct Mount {
    std::string_view majorMinor;
    std::string_view mountPoint; // escaped as mountinfo gives it
    std::string_view fileSystem;
    std::string_view source;
};

std::string_view nextField(std::string_view& line) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const auto end = line.find(' ');
    const std::string_view field = line.substr(0, end);
    line = end == std::string_view::npos ? std::string_view() : line.substr(end);
    return field;
}

// "id parent major:minor root mount-point options [optional fields] - type source super-options"
std::optional<Mount> parseMount(std::string_view line) {
    Mount mount;
    nextField(line);
    nextField(line);
    mount.majorMinor = nextField(line);
    nextField(line);
    mount.mountPoint = nextField(line);
    for (std::string_view field = nextField(line); field != "-"; field = nextField(line)) {
        if (field.empty()) {
            return std::nullopt;
        }
    }
    mount.fileSystem = nextField(line);
    mount.source = nextField(line);
    if (mount.mountPoint.empty() || mount.fileSystem.empty()) {
        return std::nullopt;
    }
    return mount;
}

// Mount points in mountinfo escape blanks, tabs, line ends and backslashes as octal.
std::string unescapeMountPoint(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() &&
            std::all_of(text.begin() + i + 1, text.begin() + i + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            out +=
                static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A sysfs flag file that reads "1".
bool readsOne(const fs::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    char c = 0;
    return fd.valid() && ::read(fd.get(), &c, 1) == 1 && c == '1';
}

// A loop device is a file on another disk, never a medium of its own (snaps mount hundreds of them).
bool isLoopDevice(const std::string& device) {
    return device.starts_with("7:");
}

// The block device behind a mount ("8:17"); a file system mounted through FUSE from a device (as some
// desktops mount NTFS sticks) is found through its source.
std::optional<std::string> blockDevice(const Mount& mount) {
    if (!mount.majorMinor.starts_with("0:")) {
        return std::string(mount.majorMinor);
    }
    struct stat info {};
    if (!mount.source.starts_with("/dev/") || ::stat(std::string(mount.source).c_str(), &info) != 0 ||
        !S_ISBLK(info.st_mode)) {
        return std::nullopt;
    }
    return std::to_string(major(info.st_rdev)) + ':' + std::to_string(minor(info.st_rdev));
}

bool hasRemovableFlag(const fs::path& sysRoot, const std::string& device) {
    const fs::path entry = sysRoot / "dev" / "block" / device;
    return readsOne(entry / "removable") || readsOne(entry / ".." / "removable");
}

// A disk built into the machine: sysfs knows it, it is not marked removable, and it hangs off neither a
// USB bus nor a card reader (sysfs's link for the device names the way to it).
bool isInternalDisk(const fs::path& sysRoot, const std::string& device) {
    std::error_code error;
    const std::string place = fs::read_symlink(sysRoot / "dev" / "block" / device, error).string();
    return !error && !hasRemovableFlag(sysRoot, device) && place.find("/usb") == std::string::npos &&
           place.find("/mmc") == std::string::npos;
}

// The folders below which the desktop mounts the user's media ("/media/user/", "/run/media/user/").
std::vector<std::string> desktopMediaFoldersOf(const std::string& user) {
    std::vector<std::string> folders;
    if (!user.empty()) {
        for (const std::string_view folder : desktopMediaFolders) {
            folders.push_back(std::string(folder) + user + '/');
        }
    }
    return folders;
}

bool isBelowAny(const std::string& point, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
        return point.size() > folder.size() && point.starts_with(folder);
    });
}

std::optional<int> mountType(const Mount& mount, const std::string& point,
                             const std::optional<std::string>& device,
                             const std::vector<std::string>& desktopFolders, const fs::path& sysRoot) {
    if (contains(cdRomFileSystems, mount.fileSystem)) {
        return CdRomDrive;
    }
    if (contains(networkFileSystems, mount.fileSystem)) {
        return RemoteDrive;
    }
    if (isBelowAny(point, desktopFolders)) {
        return device && isInternalDisk(sysRoot, *device) ? FixedDrive : RemovableDrive;
    }
    if (device && !isLoopDevice(*device) && hasRemovableFlag(sysRoot, *device)) {
        return RemovableDrive;
    }
    return std::nullopt;
}

// The volume's name for the letter store: its file-system identifier as udev recorded it, else its device.
std::string volumeKey(const Mount& mount, const std::optional<std::string>& device,
                      const MountSources& sources) {
    if (device) {
        std::ifstream record(sources.udevData / ("b" + *device));
        constexpr std::string_view kUuidLine = "E:ID_FS_UUID=";
        for (std::string line; std::getline(record, line);) {
            if (line.starts_with(kUuidLine) && line.size() > kUuidLine.size()) {
                return "uuid:" + line.substr(kUuidLine.size());
            }
        }
    }
    return "device:" + std::string(mount.source.empty() ? mount.majorMinor : mount.source);
}

std::string currentUserName() {
    std::array<char, 4096> buffer;
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name) {
        return found->pw_name;
    }
    const char* user = std::getenv("USER");
    return user ? user : "";
}

} // namespace

MountSources liveMountSources() {
    MountSources sources;
    sources.desktopUser = currentUserName();
    sources.letterStore = userStorePath("letters");
    return sources;
}

std::vector<Drive> drivesFromMountInfo(std::string_view mountinfo, const MountSources& sources) {
    const std::vector<std::string> desktopFolders = desktopMediaFoldersOf(sources.desktopUser);
    std::vector<Volume> volumes;
    while (!mountinfo.empty()) {
        const auto end = mountinfo.find('\n');
        const std::string_view line = mountinfo.substr(0, end);
        mountinfo = end == std::string_view::npos ? std::string_view() : mountinfo.substr(end + 1);
        const auto mount = parseMount(line);
        if (!mount) {
            continue;
        }
        const std::string point = unescapeMountPoint(mount->mountPoint);
        if (point == "/") {
            continue;
        }
        const auto device = blockDevice(*mount);
        const auto type = mountType(*mount, point, device, desktopFolders, sources.sysRoot);
        if (!type) {
            continue;
        }
        Volume volume{point, *type, volumeKey(*mount, device, sources)};
        const auto same = std::find_if(volumes.begin(), volumes.end(),
                                       [&](const Volume& v) { return v.root == volume.root; });
        if (same != volumes.end()) {
            *same = std::move(volume); // mounted over: the newer mount is what the folder shows
        } else {
            volumes.push_back(std::move(volume));
        }
    }
    // Without a volume there is nothing to remember, and the store is not even created.
    if (sources.letterStore.empty() || volumes.empty()) {
        LetterMemory none;
        return assignLetters(volumes, none);
    }
    return assignRememberedLetters(volumes, sources.letterStore);
}

MountedDrives::MountedDrives(fs::path mountinfo, MountSources sources)
    : watch_(std::make_unique<MountWatch>(std::move(mountinfo))), sources_(std::move(sources)) {}

MountedDrives::~MountedDrives() = default;

std::shared_ptr<const std::vector<Drive>> MountedDrives::current() {
    if (const auto mountinfo = watch_->changedTable()) {
        table_ = std::make_shared<const std::vector<Drive>>(drivesFromMountInfo(*mountinfo, sources_));
    }
    return table_;
}

} // namespace qv::sys
