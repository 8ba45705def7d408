#include "platform/system/kernel_support.h"

#include "platform/system/beneath_drive.h"
#include "platform/system/file_descriptor.h"
#include "platform/system/self.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>

namespace qv::sys {
namespace {

// The error of the layer's own open beneath a folder, made as the layer makes it on every path of a drive,
// on a path that is there on every machine and wherever the program was started from: the program's own
// folder, beneath "/". 0 when the open works. The path begins with "./" so that a program whose folder is
// "/" itself still makes the call.
int openBeneathError() {
    const FileDescriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    const std::filesystem::path ownFolder =
        std::filesystem::path(".") / ownHostPath().parent_path().relative_path();
    return openBeneath(root.get(), ownFolder.c_str(), O_PATH | O_DIRECTORY).error;
}

} // namespace

void endUnlessKernelSupported() {
    if (const int error = openBeneathError(); error != 0) {
        // The program has set no locale yet: the error's text is the C library's own, in English.
        std::fprintf(stderr,
                     "%s needs Linux 5.6 or later and no filter that refuses openat2 (openat2 failed: %s)\n",
                     ownFileName().c_str(), std::strerror(error));
        std::exit(EXIT_FAILURE);
    }
}

} // namespace qv::sys
