// One poll of the guardian's drive watch, the drive types of the 21 letters A to U, on a machine with
// many mounts (snaps, containers, cgroups, a dozen sticks, a few shares):
//   - on a mountinfo-format fixture of such a machine, through the same cache the layer keeps;
//   - through the layer's own drive-type query on this process's mounts, which the benchmark first fills
//     with as many real mounts in a mount namespace of its own (when the machine gives one);
//   - and the worst case, the poll right after a mount changed: the table built again from the fixture,
//     letters remembered in a store.
#include "platform/system/drives.h"
#include "platform/system/drives_mounts.h"
#include "platform/system/self.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSnaps = 240;
constexpr int kContainers = 160;
constexpr int kCgroups = 40;
constexpr int kSticks = 12;
constexpr int kShares = 4;
constexpr const char* kUser = "bench";

void writeFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// A busy desktop machine as mountinfo, sysfs and udev's database show it, in a temporary folder.
class ManyMounts {
public:
    ManyMounts() {
        std::string pattern = (fs::temp_directory_path() / "qvdrives-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
        sources_.sysRoot = folder_ / "sys";
        sources_.udevData = folder_ / "udev";
        sources_.desktopUser = kUser;
        sources_.letterStore = folder_ / "config" / "letters";

        int id = 30;
        const auto line = [&](const std::string& device, const std::string& point, const std::string& type,
                              const std::string& source) {
            mountinfo_ += std::to_string(id++) + " 22 " + device + " / " + point +
                          " rw,relatime shared:1 - " + type + ' ' + source + " rw\n";
        };
        mountinfo_ = "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n";
        line("0:21", "/proc", "proc", "proc");
        line("0:22", "/sys", "sysfs", "sysfs");
        line("0:5", "/dev", "devtmpfs", "udev");
        for (int i = 0; i < kCgroups; ++i)
            line("0:" + std::to_string(40 + i), "/sys/fs/cgroup/c" + std::to_string(i), "cgroup", "cgroup");
        for (int i = 0; i < kSnaps; ++i) {
            const std::string device = "7:" + std::to_string(i);
            blockDevice(device, "devices/virtual/block/loop" + std::to_string(i), "0");
            line(device, "/snap/app" + std::to_string(i) + "/1", "squashfs", "/dev/loop" + std::to_string(i));
        }
        for (int i = 0; i < kContainers; ++i)
            line("0:" + std::to_string(100 + i), "/var/lib/docker/overlay2/l" + std::to_string(i) + "/merged",
                 "overlay", "overlay");
        for (int i = 0; i < kSticks; ++i) {
            const std::string device = "8:" + std::to_string(16 * (i + 1) + 1);
            blockDevice(device, "devices/pci0/usb1/1-" + std::to_string(i) + "/block/sd/sd1", "1");
            writeFile(sources_.udevData / ("b" + device),
                      "E:ID_FS_UUID=" + std::to_string(1000 + i) + "-AB\n");
            line(device, std::string("/media/") + kUser + "/STICK" + std::to_string(i), "vfat",
                 "/dev/sd" + std::string(1, char('b' + i)) + "1");
        }
        for (int i = 0; i < kShares; ++i)
            line("0:" + std::to_string(300 + i), "/mnt/share" + std::to_string(i), "cifs",
                 "//server/share" + std::to_string(i));
        line("0:400", "/run/user/1000", "tmpfs", "tmpfs");
        mountinfoFile_ = folder_ / "mountinfo";
        writeFile(mountinfoFile_, mountinfo_);
    }
    ~ManyMounts() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    ManyMounts(const ManyMounts&) = delete;
    ManyMounts& operator=(const ManyMounts&) = delete;

    const std::string& mountinfo() const { return mountinfo_; }
    const fs::path& mountinfoFile() const { return mountinfoFile_; }
    const qv::sys::MountSources& sources() const { return sources_; }
    static int mounts() { return 4 + kCgroups + kSnaps + kContainers + kSticks + kShares + 1; }

private:
    void blockDevice(const std::string& device, const std::string& place,
                     const std::string& removable) const {
        writeFile(sources_.sysRoot / place / ".." / "removable", removable + "\n");
        fs::create_directories(sources_.sysRoot / place);
        fs::create_directories(sources_.sysRoot / "dev" / "block");
        fs::create_directory_symlink(sources_.sysRoot / place, sources_.sysRoot / "dev" / "block" / device);
    }

    fs::path folder_;
    fs::path mountinfoFile_;
    std::string mountinfo_;
    qv::sys::MountSources sources_;
};

const ManyMounts& machine() {
    static const ManyMounts instance;
    return instance;
}

int typeIn(const std::vector<qv::sys::Drive>& table, char letter) {
    for (const qv::sys::Drive& drive : table) {
        if (drive.letter == letter)
            return drive.type;
    }
    return qv::sys::NoSuchDrive;
}

void pollOnFixture(benchmark::State& state) {
    qv::sys::MountedDrives mounted(machine().mountinfoFile(), machine().sources());
    for (auto _ : state) {
        for (char letter = 'A'; letter <= 'U'; ++letter)
            benchmark::DoNotOptimize(typeIn(*mounted.current(), letter));
    }
    state.counters["mounts"] = ManyMounts::mounts();
}

// The mounts this process sees now.
int mountsOfThisProcess() {
    std::ifstream mountinfo("/proc/self/mountinfo");
    int lines = 0;
    for (std::string line; std::getline(mountinfo, line);)
        ++lines;
    return lines;
}

void pollOnThisProcessMounts(benchmark::State& state) {
    const char root[] = {'A', ':', '\0'};
    std::string name = root;
    for (auto _ : state) {
        for (char letter = 'A'; letter <= 'U'; ++letter) {
            name[0] = letter;
            benchmark::DoNotOptimize(qv::sys::driveType(name));
        }
    }
    state.counters["mounts"] = mountsOfThisProcess();
}

void tableAfterAMountChange(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::sys::drivesFromMountInfo(machine().mountinfo(), machine().sources()));
    state.counters["mounts"] = ManyMounts::mounts();
}

bool writeProc(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Fills a mount namespace of this process's own with as many mounts as the fixture has, a dozen of them
// sticks under /media/<user>; nothing reaches the machine's own mounts. Without a namespace to be had,
// the benchmark measures the machine's own mounts as they are.
void mountManyInOwnNamespace() {
    const std::string user = qv::sys::liveMountSources().desktopUser;
    const std::string userMap = "0 " + std::to_string(::geteuid()) + " 1";
    const std::string groupMap = "0 " + std::to_string(::getegid()) + " 1";
    if (::unshare(CLONE_NEWNS) != 0 &&
        (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProc("/proc/self/setgroups", "deny") ||
         !writeProc("/proc/self/uid_map", userMap) || !writeProc("/proc/self/gid_map", groupMap)))
        return;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || user.empty() ||
        ::mount("qvbench", "/media", "tmpfs", 0, "mode=0755") != 0)
        return;
    std::error_code error;
    for (int i = 0; i < ManyMounts::mounts(); ++i) {
        const fs::path point = i < kSticks ? fs::path("/media") / user / ("STICK" + std::to_string(i))
                                           : fs::path("/media/other") / std::to_string(i);
        fs::create_directories(point, error);
        ::mount("qvbench", point.c_str(), "tmpfs", 0, nullptr);
    }
}

} // namespace

BENCHMARK(pollOnFixture)->Name("drive_poll/21_letters/many_mounts_fixture");
BENCHMARK(pollOnThisProcessMounts)->Name("drive_poll/21_letters/this_process_mounts");
BENCHMARK(tableAfterAMountChange)->Name("drive_poll/table_after_a_mount_change/many_mounts_fixture");

int main(int argc, char** argv) {
    ::unsetenv("QUORVEX_DRIVES");
    ::unsetenv("QUORVEX_DRIVES_FILE");
    mountManyInOwnNamespace();
    // The store of this run's own, never the user's.
    const fs::path config = machine().sources().letterStore.parent_path() / "user";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
