// Generates the deep walk benchmark's trees: a chain of nested folders, each
// named "a", and optionally links in one folder of the chain whose targets go
// up and down again many times ("../a/" repeated), so that every one of them
// leads back to the folder it lies in. The chain is made through handles, one
// folder below the other, since its host path may exceed what a path text can
// hold.
//
//   deep_tree <folder> <depth> [--links <count> <ups> <at depth>]
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openFolder(int at, const char* name) {
    const int fd = ::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(name);
        std::exit(1);
    }
    return fd;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 7 && std::string(argv[3]) == "--links")) {
        std::fprintf(stderr, "usage: %s <folder> <depth> [--links <count> <ups> <at depth>]\n", argv[0]);
        return 2;
    }
    const int depth = std::atoi(argv[2]);
    const int links = argc == 7 ? std::atoi(argv[4]) : 0;
    const int ups = argc == 7 ? std::atoi(argv[5]) : 0;
    const int linkDepth = argc == 7 ? std::atoi(argv[6]) : 0;
    ::mkdir(argv[1], 0755);
    int at = openFolder(AT_FDCWD, argv[1]);
    std::string target;
    for (int i = 0; i < ups; ++i) {
        target += "../a/";
    }
    for (int level = 1; level <= depth; ++level) {
        if (::mkdirat(at, "a", 0755) != 0) {
            std::perror("mkdirat");
            return 1;
        }
        const int below = openFolder(at, "a");
        ::close(at);
        at = below;
        for (int i = 0; level == linkDepth && i < links; ++i) {
            const std::string name = "up" + std::to_string(i);
            if (::symlinkat(target.c_str(), at, name.c_str()) != 0) {
                std::perror("symlinkat");
                return 1;
            }
        }
    }
    ::close(at);
    return 0;
}
