#include "platform/system/kernel_support.h"

#include "platform/system/file_descriptor.h"
#include "platform/system/self.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv::sys {

bool kernelLacksOpenat2(long result, int error) {
    return result < 0 && error == ENOSYS;
}

void endUnlessKernelSupported() {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    const FileDescriptor root(static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, "/", &how, sizeof how)));
    if (kernelLacksOpenat2(root.get(), errno)) {
        std::fprintf(stderr, "%s needs Linux 5.6 or later (openat2)\n", ownFileName().c_str());
        std::exit(EXIT_FAILURE);
    }
}

} // namespace qv::sys
