#pragma once
// A folder of a drive and a folder of the same file system outside it, swapped
// in one step (renameat2 RENAME_EXCHANGE), as a second process may swap them
// while the layer walks a path: what the layer holds of the one then lies where
// the other was. Standard library and the link walk's test seam only: the
// platform layer's tests share it.
#include "platform/system/link_walk_hook.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace qv::test {

class SwappedFolders {
public:
    SwappedFolders(std::filesystem::path onDrive, std::filesystem::path outside)
        : onDrive_(std::move(onDrive)), outside_(std::move(outside)) {}

    void swap() const {
        if (::renameat2(AT_FDCWD, onDrive_.c_str(), AT_FDCWD, outside_.c_str(), RENAME_EXCHANGE) != 0) {
            throw std::runtime_error("cannot swap " + onDrive_.string() + " and " + outside_.string());
        }
    }

private:
    std::filesystem::path onDrive_;
    std::filesystem::path outside_;
};

// While it lives, the folders are swapped before every step of this thread's
// link walks that goes to the given name ("..", or a folder's name).
class SwapBeforeWalkStep {
public:
    SwapBeforeWalkStep(const SwappedFolders& folders, std::string step) {
        sys::setLinkWalkStepHookForTests([&folders, step = std::move(step)](std::string_view next) {
            if (next == step) {
                folders.swap();
            }
        });
    }
    SwapBeforeWalkStep(const SwapBeforeWalkStep&) = delete;
    SwapBeforeWalkStep& operator=(const SwapBeforeWalkStep&) = delete;
    ~SwapBeforeWalkStep() { sys::setLinkWalkStepHookForTests({}); }
};

} // namespace qv::test
