#include "platform/system/processes.h"

#include <charconv>
#include <climits>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <sys/syscall.h>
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

// What a path leads to on the host; for /proc/N/exe the very file the process runs.
std::optional<FileIdentity> fileIdentity(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return identityOf(info);
}

std::optional<FileIdentity> runningFile(std::uint32_t pid) {
    return fileIdentity("/proc/" + std::to_string(pid) + "/exe");
}

FileDescriptor processHandle(std::uint32_t pid) {
    return FileDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0U)));
}

bool sendSignal(const FileDescriptor& process, int signal) {
    return ::syscall(SYS_pidfd_send_signal, process.get(), signal, nullptr, 0U) == 0;
}

// Calls back with the number of every process, in the order the kernel lists them.
template <typename Callback>
void forEachProcess(Callback callback) {
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        if (const auto pid = processNumber(it->path().filename().string())) {
            callback(*pid);
        }
    }
}

} // namespace

std::uint32_t ownProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

RunningProcess::RunningProcess(std::uint32_t pid, FileDescriptor handle, FileIdentity file)
    : pid_(pid), handle_(std::move(handle)), file_(file) {}

// The number's process runs the file, and the held process is alive: so the number is still the held
// process's own, and the file is what it runs.
bool RunningProcess::stillRunsFile() const {
    return handle_.valid() && runningFile(pid_) == file_ && sendSignal(handle_, 0);
}

bool RunningProcess::terminate() const {
    // 0 and negative numbers would stand for whole process groups, 1 is init.
    if (pid_ <= 1 || pid_ > static_cast<std::uint32_t>(INT_MAX) || pid_ == ownProcessId() ||
        !stillRunsFile()) {
        return false;
    }
    return sendSignal(handle_, SIGKILL);
}

std::vector<RunningProcess> processesRunning(const FileIdentity& file) {
    std::vector<RunningProcess> found;
    forEachProcess([&](std::uint32_t pid) {
        if (runningFile(pid) != file) {
            return;
        }
        // Held first, then looked at again: a number reused between the look and the hold is not taken.
        RunningProcess process(pid, processHandle(pid), file);
        if (process.stillRunsFile()) {
            found.push_back(std::move(process));
        }
    });
    return found;
}

bool anyProcessRuns(const FileIdentity& file) {
    bool running = false;
    forEachProcess([&](std::uint32_t pid) { running = running || runningFile(pid) == file; });
    return running;
}

} // namespace qv::sys
