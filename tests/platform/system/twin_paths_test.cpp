#include "platform/system/twin_paths.h"

#include "platform/system/paths.h"
#include "tests/platform/system/temp_drive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::sys {
namespace {

struct TwinPathsCase {
    const char* what;
    const char* folder;
    std::string relative;
    std::vector<std::string> expected;
};

// A path names, regardless of case and of trailing dots and blanks, the entry it resolves to and its
// twins, through the twins of its folders too: the twins come by the names listed for them.
TEST(TwinPathsTest, GivesTheOtherEntriesAPathNamesRegardlessOfCase) {
    test::TempDrive drive;
    for (const char* host : {"EVIL.exe", "evil.exe", "evil.exe.", "alone.exe", "SUB/evil.exe", "sub/EVIL.EXE",
                             "sub/x.exe", "Dir/inner/evil.exe"}) {
        drive.file(host, host);
    }
    const TwinPathsCase cases[] = {
        {"the owner's name", "E:\\", "evil.exe", {twinName("evil.exe"), twinName("evil.exe.")}},
        {"a twin's own form, which no other name matches", "E:\\", twinName("evil.exe"), {}},
        {"no twins", "E:\\", "ALONE.EXE", {}},
        {"nothing of that name", "E:\\", "gone.exe", {}},
        {"a twin folder", "E:\\", "sub\\evil.exe", {twinName("sub") + "\\EVIL.EXE"}},
        {"what only a twin folder holds", "E:\\", "sub\\x.exe", {twinName("sub") + "\\x.exe"}},
        {"below a folder", "E:\\Dir", "INNER\\evil.exe", {}},
        {"a path that leaves the folder", "E:\\Dir", "..\\evil.exe", {}},
        {"a pattern", "E:\\", "*.exe", {}},
    };
    for (const TwinPathsCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(twinPaths(c.folder, c.relative, 32), c.expected);
    }
}

TEST(TwinPathsTest, GivesNoMoreThanTheLimit) {
    test::TempDrive drive;
    std::string dots = "a.exe";
    for (int i = 0; i < 10; ++i) {
        drive.file(dots += ".", "x");
    }
    EXPECT_EQ(twinPaths("E:\\", "a.exe", 100).size(), 9u);
    EXPECT_EQ(twinPaths("E:\\", "a.exe", 4).size(), 4u);
}

} // namespace
} // namespace qv::sys
