#pragma once
// The running processes, what program file each runs, and ending one that still runs a given file.

#include "platform/system/file_descriptor.h"
#include "platform/system/file_identity.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv::sys {

struct ProcessEntry {
    std::uint32_t pid;
    std::string exeFile;           // the executable's file name, as szExeFile gives it
    std::filesystem::path exePath; // host path of the executable; empty when it cannot be read
    // The file the process runs, even when its path has since been deleted or reused.
    std::optional<FileIdentity> exeIdentity;
};

// The running processes, the program's own among them.
std::vector<ProcessEntry> processSnapshot();

// The running program's own process number.
std::uint32_t ownProcessId();

// Whether the process runs that very file: not another file that now bears its path.
bool runsFile(const ProcessEntry& process, const FileIdentity& file);

// A process held by a handle of its own (a pidfd) from the moment it was seen running a file. The handle
// keeps meaning that process after it has ended and its number has gone to another one; and a process that
// has started another program in its place no longer runs the file.
class RunningProcess {
public:
    RunningProcess(std::uint32_t pid, FileDescriptor handle, FileIdentity file);

    std::uint32_t pid() const { return pid_; }

    // Whether the process still lives and still runs the file it was found running.
    bool stillRunsFile() const;

    // Ends the process at once (a hard kill through its handle), only while it still runs that file, and
    // never the program's own process nor init. Whether it was signalled.
    bool terminate() const;

private:
    std::uint32_t pid_;
    FileDescriptor handle_;
    FileIdentity file_;
};

// The processes that run the file of that identity, each held from the moment it was seen running it, in
// the snapshot's order; the program's own process among them when it runs that file.
std::vector<RunningProcess> processesRunning(const FileIdentity& file);

// Whether any process runs the file of that identity, or the file held open by that descriptor.
bool anyProcessRuns(const FileIdentity& file);
bool anyProcessRunsHeldFile(int fd);

} // namespace qv::sys
