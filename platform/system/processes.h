#pragma once
// The running processes, what program file each runs, and ending one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::sys {

struct ProcessEntry {
    std::uint32_t pid;
    std::string exeFile;           // the executable's file name, as szExeFile gives it
    std::filesystem::path exePath; // host path of the executable; empty when it cannot be read
    // The file the process runs (device and inode), even when its path has since been deleted or reused.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> exeIdentity;
};

// The running processes, the program's own among them.
std::vector<ProcessEntry> processSnapshot();

// The running program's own process number.
std::uint32_t ownProcessId();

// Whether the process runs that very host file: not another file that now bears its path.
bool runsFile(const ProcessEntry& process, const std::filesystem::path& host);

// Whether any process runs the file of that identity (device and inode), by whatever name it was started.
bool anyProcessRuns(std::pair<std::uint64_t, std::uint64_t> fileIdentity);

// Ends a process at once (a hard kill). Failures are silent; process numbers 0 and 1 and the program's own
// process are never touched.
void terminateProcess(std::uint32_t pid);

} // namespace qv::sys
