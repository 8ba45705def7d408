#pragma once
// The kernel the layer needs: Linux 5.6 or later, and no filter of a container or sandbox that refuses
// openat2. Every path is resolved with openat2, the newest of the calls the layer makes (pidfd_open,
// pidfd_send_signal and execveat came before it). Where the call fails, whatever its error, every path would
// name nothing and a program would act as if each of its files were missing: a check of a stick would find
// no autorun.inf and report a clean device. So a program ends at its start instead.

namespace qv::sys {

// Ends the running program at once when the layer cannot open a path beneath a folder held open, with a
// line on standard error saying what failed, the error's text and what the program needs. Every program
// calls it first in its main; it costs a few system calls.
void endUnlessKernelSupported();

} // namespace qv::sys
