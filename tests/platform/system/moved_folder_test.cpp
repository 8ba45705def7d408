// A folder of a drive moved off it, by a second process that swaps it with a
// folder outside, between two steps of the layer's walk or after the layer took
// hold of it: the walk does not climb out of it, and nothing outside is touched.
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "platform/system/folder.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"
#include "tests/support/swapped_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using qv::test::SwapBeforeWalkStep;
using qv::test::SwappedFolders;
using test::TempDrive;

// The drive holds d1/d2/evil.exe; outside it lie evil.exe and a d1/d2/evil.exe
// of its own, with d1 the folder that is swapped. No evil.exe lies where a
// path of the drive could name it but through a folder moved off the drive.
class MovedFolderTest : public ::testing::Test {
protected:
    MovedFolderTest() {
        outside.file("evil.exe", "outside");
        outside.file("d1/d2/evil.exe", "outside d1");
        drive.file("d1/d2/evil.exe", "drive d1");
        for (const fs::path& file : evilFiles()) {
            setHostAttributes(file, Hidden);
        }
    }

    // Every evil.exe on both sides, wherever the swaps left it: its content and attributes.
    std::vector<std::pair<std::string, std::optional<int>>> evilFilesNow() const {
        std::vector<std::pair<std::string, std::optional<int>>> found;
        for (const fs::path& file : evilFiles()) {
            found.emplace_back(TempDrive::read(file), hostAttributes(file));
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    const std::vector<std::pair<std::string, std::optional<int>>> untouched = {
        {"drive d1", Hidden}, {"outside", Hidden}, {"outside d1", Hidden}};

    TempDrive drive;
    const TempDrive outside;
    const ScopedEnv table{"QUORVEX_DRIVES", "C=/:3;E=" + drive.root().string() + ":2"};
    const SwappedFolders swapped{drive.root() / "d1", outside.root() / "d1"};

private:
    std::vector<fs::path> evilFiles() const {
        std::vector<fs::path> files;
        for (const fs::path& root : {drive.root(), outside.root()}) {
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                if (entry.path().filename() == "evil.exe") {
                    files.push_back(entry.path());
                }
            }
        }
        return files;
    }
};

// lnk leads to the drive's d1 and on: up by ".." back to the root, or down
// into d2. d1 is swapped with the outside one just before that step, every
// time a walk takes it, so the walk then stands in a folder off the drive.
TEST_F(MovedFolderTest, AFolderMovedOffBetweenTwoStepsOfTheWalkNamesNothing) {
    const struct {
        const char* target; // below the drive's root
        const char* swapBefore;
    } cases[] = {
        {"d1/..", ".."},
        {"d1/d2", "d2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        fs::remove(drive.root() / "lnk");
        fs::create_symlink(drive.root() / c.target, drive.root() / "lnk");
        const SwapBeforeWalkStep swapping(swapped, c.swapBefore);
        const std::string evil = "E:\\lnk\\evil.exe";

        EXPECT_FALSE(exists(evil));
        EXPECT_FALSE(FileReader::open(evil).has_value());
        const auto identity = entryIdentity(evil);
        EXPECT_FALSE(identity && identity->target);
        EXPECT_FALSE(setAttributes(evil, Normal));
        EXPECT_FALSE(copyFile(evil, "E:\\copy.exe", true));
        EXPECT_FALSE(deleteFile(evil));

        EXPECT_EQ(evilFilesNow(), untouched);
        EXPECT_FALSE(fs::exists(drive.root() / "copy.exe"));
    }
}

// Held open on the drive, then moved off it: nothing is deleted or changed through it.
TEST_F(MovedFolderTest, AHeldFolderMovedOffTheDriveChangesNothing) {
    Folder folder("E:\\d1\\d2");
    ASSERT_TRUE(folder.isOpen());
    ASSERT_TRUE(folder.find("evil.exe"));

    swapped.swap();

    EXPECT_FALSE(folder.setAttributes("evil.exe", Normal));
    EXPECT_FALSE(folder.deleteFile("evil.exe"));
    EXPECT_EQ(evilFilesNow(), untouched);
}

// Held open on the drive, then moved off it before a sub-folder of it is entered: the sub-folder lies off the
// drive and names nothing, whether entered from the folder or by going down into it.
TEST_F(MovedFolderTest, AFolderMovedOffBeforeItIsEnteredNamesNothing) {
    Folder folder("E:\\d1");
    ASSERT_TRUE(folder.find("d2"));
    ASSERT_TRUE(folder.sub("d2").isOpen());

    swapped.swap();

    EXPECT_FALSE(folder.sub("d2").isOpen());
    EXPECT_FALSE(folder.enter("d2"));
    EXPECT_EQ(evilFilesNow(), untouched);
}

} // namespace
} // namespace qv::sys
