#include "platform/system/processes.h"

#include "platform/system/paths.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <csignal>
#include <fstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

std::optional<std::uint32_t> processNumber(const std::string& name) {
    std::uint32_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) {
        return std::nullopt;
    }
    return pid;
}

// The kernel hides the executable of other users' processes: its short name must do then.
std::string commandName(const fs::path& processFolder) {
    std::ifstream in(processFolder / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// What a path leads to on the host; for /proc/N/exe the very file the process runs.
std::optional<std::pair<std::uint64_t, std::uint64_t>> fileIdentity(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return std::pair{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace

std::vector<ProcessEntry> processSnapshot() {
    std::vector<ProcessEntry> snapshot;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const auto pid = processNumber(it->path().filename().string());
        if (!pid) {
            continue;
        }
        std::error_code linkError;
        fs::path exe = fs::read_symlink(it->path() / "exe", linkError);
        std::string file;
        if (!linkError) {
            // A replaced or deleted program file shows as "path (deleted)".
            std::string text = exe.string();
            constexpr std::string_view kDeletedMark = " (deleted)";
            if (text.ends_with(kDeletedMark)) {
                exe = text.substr(0, text.size() - kDeletedMark.size());
            }
            file = exe.filename().string();
        } else {
            exe.clear();
            file = commandName(it->path());
        }
        if (file.empty()) {
            continue; // the process ended while it was looked at
        }
        snapshot.push_back({*pid, windowsName(file), exe, fileIdentity(it->path() / "exe")});
    }
    return snapshot;
}

std::uint32_t ownProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

bool runsFile(const ProcessEntry& process, const fs::path& host) {
    const auto identity = fileIdentity(host);
    return identity && process.exeIdentity == identity;
}

bool anyProcessRuns(std::pair<std::uint64_t, std::uint64_t> fileIdentity) {
    const auto snapshot = processSnapshot();
    return std::any_of(snapshot.begin(), snapshot.end(),
                       [&](const ProcessEntry& process) { return process.exeIdentity == fileIdentity; });
}

void terminateProcess(std::uint32_t pid) {
    // 0 and negative numbers would reach whole process groups, 1 is init.
    if (pid <= 1 || pid > static_cast<std::uint32_t>(INT_MAX) || pid == ownProcessId()) {
        return;
    }
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

} // namespace qv::sys
