#pragma once
// The kernel the layer needs: Linux 5.6 or later. Every path is resolved with openat2, the newest of the
// calls the layer makes (pidfd_open, pidfd_send_signal and execveat came before it). On an older kernel
// every path would name nothing and a program would act as if each of its files were missing, so a
// program ends at its start instead.

namespace qv::sys {

// Whether a first openat2 that returned `result`, with `error` in errno, shows a kernel without the call.
bool kernelLacksOpenat2(long result, int error);

// Ends the running program at once, with a line on standard error naming the kernel it needs, when the
// kernel has no openat2. Every program calls it first in its main; it costs one system call.
void endUnlessKernelSupported();

} // namespace qv::sys
