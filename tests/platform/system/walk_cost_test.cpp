// What a step of the layer's walk costs does not grow with the depth it is
// taken at: entering a sub-folder from a folder held open, and following a link
// whose target climbs up and down again hundreds of times, make the same
// system calls at depth 10 as at depth 1,000.
#include "platform/system/folder.h"
#include "tests/platform/system/syscall_count.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/folder_chain.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using test::systemCallsOf;
using test::TempDrive;

// As many "../l/" as a link's 4 KiB can hold: each climbs to the folder above
// and comes back down into l, so the whole leads to l itself.
std::string climbingTarget() {
    std::string target;
    for (int i = 0; i < 800; ++i) {
        target += "../l/";
    }
    return target;
}

struct Costs {
    std::optional<std::size_t> entering;
    std::optional<std::size_t> link;
};

// A chain of folders "a" as deep as asked; at its end a folder s to enter, and
// a folder l holding the link up.
Costs costsAtDepth(int depth) {
    TempDrive drive;
    qv::test::FolderChain chain(drive.root(), depth);
    chain.folder("s");
    chain.below("l");
    chain.link("up", climbingTarget());
    const std::string winPath = qv::test::chainPath("E:\\", depth);

    // Each step is taken once beforehand through folders of its own, so that what a process does only the
    // first time it takes it (a sanitizer's own checks among it) is not counted.
    if (!Folder(winPath).sub("s").isOpen() || !Folder(winPath + "l").open("up", O_PATH).valid()) {
        return {};
    }
    Folder bottom(winPath);
    Folder holdingLink(winPath + "l");
    // The names are read before the count: a listing costs what the folder holds, not its depth.
    if (!bottom.find("s") || !holdingLink.find("up")) {
        return {};
    }
    return {systemCallsOf([&bottom] { return bottom.sub("s").isOpen(); }),
            systemCallsOf([&holdingLink] { return holdingLink.open("up", O_PATH).valid(); })};
}

TEST(WalkCostTest, AStepCostsTheSameSystemCallsAtEveryDepth) {
    const Costs shallow = costsAtDepth(10);
    ASSERT_TRUE(shallow.entering);
    ASSERT_TRUE(shallow.link);
    for (const int depth : {100, 1000}) {
        SCOPED_TRACE(depth);
        const Costs deep = costsAtDepth(depth);
        EXPECT_EQ(deep.entering, shallow.entering);
        EXPECT_EQ(deep.link, shallow.link);
    }
    // Each ".." costs a fixed few calls, whatever lies above.
    EXPECT_LT(*shallow.link, 800u * 8);
}

} // namespace
} // namespace qv::sys
