#pragma once
// Counts the system calls of one piece of work, made in a child process that
// this one traces: the child marks the work's start and end with getppid, which
// the work itself never calls. Calls that only manage memory are left out, for
// the allocator makes them when it likes, not when the work asks for them.
#include <csignal>
#include <cstddef>
#include <functional>
#include <optional>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::sys::test {

inline bool managesMemory(long call) {
    return call == SYS_mmap || call == SYS_munmap || call == SYS_brk || call == SYS_mremap ||
           call == SYS_mprotect || call == SYS_madvise;
}

// The number of system calls work makes, or none when the child failed (the
// work gave false, or the child did not end as it should).
inline std::optional<std::size_t> systemCallsOf(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::syscall(SYS_getppid);
        const bool done = work();
        ::syscall(SYS_getppid);
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        return std::nullopt;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    std::size_t calls = 0;
    bool counting = false;
    bool entering = true;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) {
            break;
        }
        if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            continue;
        }
        if (entering) {
            user_regs_struct registers{};
            ::ptrace(PTRACE_GETREGS, child, nullptr, &registers);
            const long call = static_cast<long>(registers.orig_rax);
            if (call == SYS_getppid) {
                counting = !counting;
            } else if (counting && !managesMemory(call)) {
                ++calls;
            }
        }
        entering = !entering;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return calls;
}

} // namespace qv::sys::test
