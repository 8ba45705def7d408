#pragma once
// The processes that run a given program file, each held by a handle of its own, and ending one that still
// runs that file.

#include "platform/system/file_descriptor.h"
#include "platform/system/file_identity.h"

#include <cstdint>
#include <vector>

namespace qv::sys {

// The running program's own process number.
std::uint32_t ownProcessId();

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

// Whether any process runs the file of that identity.
bool anyProcessRuns(const FileIdentity& file);

} // namespace qv::sys
