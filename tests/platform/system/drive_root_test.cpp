// A drive's root swapped, after the program first opened it, for a link to a
// folder outside or for another folder, or a folder above it swapped for a
// link (so the root's own name is no link): the drive names nothing, as one
// pulled out, whatever re-reads of the drive table name the same root text.
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "platform/system/folder.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using test::TempDrive;

const std::string kEvil = "E:\\evil.exe";

void writeFile(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// What takes the place of the swapped folder.
enum class Replacement {
    LinkOutside, // a link to the outside folder in the same place: outside/E for parent/E
    NewFolder,   // a folder of its own, holding an evil.exe of its own
};

struct Swap {
    const char* what;
    const char* swapped; // below the place
    Replacement by;
    const char* evilThen; // what the root's text then leads to
};

void PrintTo(const Swap& swap, std::ostream* out) {
    *out << swap.what;
}

// The drive's root is parent/E in a place that also holds outside/E; the
// table is the drive file, so it can be written again.
class DriveRootTest : public ::testing::Test {
protected:
    DriveRootTest() {
        ::unsetenv("QUORVEX_DRIVES");
        place.file("parent/E/evil.exe", "drive");
        place.file("outside/E/evil.exe", "outside");
        setHostAttributes(place.root() / "outside/E/evil.exe", Hidden);
        writeTable();
    }

    void writeTable(const fs::path& root) const {
        writeFile(tableFile, "C=/:3\nE=" + root.string() + ":2\n");
    }
    void writeTable() const { writeTable(root()); }
    fs::path root() const { return place.root() / "parent/E"; }

    // The folder outside in the place of one of the drive's: outside/E for parent/E, outside for parent.
    fs::path outsideOf(const fs::path& swapped) const {
        return place.root() / "outside" / swapped.lexically_relative(place.root() / "parent");
    }

    void swap(const Swap& swap) const {
        const fs::path swapped = place.root() / swap.swapped;
        fs::rename(swapped, swapped.string() + ".away");
        if (swap.by == Replacement::LinkOutside) {
            fs::create_directory_symlink(outsideOf(swapped), swapped);
        } else {
            place.file(fs::path(swap.swapped) / "evil.exe", "other");
            setHostAttributes(swapped / "evil.exe", Hidden);
        }
    }

    void undo(const Swap& swap) const {
        const fs::path swapped = place.root() / swap.swapped;
        fs::remove_all(swapped);
        fs::rename(swapped.string() + ".away", swapped);
    }

    // Nothing of the drive can be reached, and what the root's text leads to
    // is as it was.
    void expectTheDriveNamesNothing(const Swap& swap) const {
        EXPECT_FALSE(Folder("E:\\").isOpen());
        EXPECT_FALSE(exists(kEvil));
        EXPECT_FALSE(FileReader::open(kEvil).has_value());
        EXPECT_FALSE(fileLength(kEvil).has_value());
        EXPECT_FALSE(setAttributes(kEvil, Normal));
        EXPECT_FALSE(copyFile(kEvil, "E:\\copy.exe", true));
        EXPECT_FALSE(deleteFile(kEvil));
        EXPECT_FALSE(makeFolder("E:\\Cuarentena"));
        EXPECT_EQ(TempDrive::read(root() / "evil.exe"), swap.evilThen);
        EXPECT_EQ(hostAttributes(root() / "evil.exe"), Hidden);
        EXPECT_FALSE(fs::exists(root() / "copy.exe"));
        EXPECT_FALSE(fs::exists(root() / "Cuarentena"));
    }

    const TempDrive place;
    const ScopedEnv noVariable{"QUORVEX_DRIVES", ""};
    const fs::path tableFile = place.root() / "drives.txt";
    const ScopedEnv table{"QUORVEX_DRIVES_FILE", tableFile.string()};
};

class DriveRootSwapTest : public DriveRootTest, public ::testing::WithParamInterface<Swap> {};

TEST_P(DriveRootSwapTest, ASwapAfterTheFirstOpenNamesNothingTillTheRootIsBack) {
    ASSERT_EQ(fileLength(kEvil), 5);

    swap(GetParam());
    expectTheDriveNamesNothing(GetParam());
    // The same text read again is the same drive, known by the folder it was.
    writeTable();
    expectTheDriveNamesNothing(GetParam());

    undo(GetParam());
    EXPECT_EQ(fileLength(kEvil), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, DriveRootSwapTest,
    ::testing::Values(Swap{"TheRootForALink", "parent/E", Replacement::LinkOutside, "outside"},
                      Swap{"AParentForALink", "parent", Replacement::LinkOutside, "outside"},
                      Swap{"TheRootForAnotherFolder", "parent/E", Replacement::NewFolder, "other"}),
    [](const auto& info) { return std::string(info.param.what); });

// A table that names the letter by another text, or no longer names it, ends
// the drive: the folder its text names at the next open is the drive then.
TEST_F(DriveRootTest, ATableThatNamesTheLetterAnewMakesANewDrive) {
    const Swap anotherFolder{"", "parent/E", Replacement::NewFolder, "other"};
    ASSERT_EQ(readFirstLine(kEvil), "drive");
    swap(anotherFolder);
    ASSERT_FALSE(exists(kEvil));

    writeTable(place.root() / "outside/E");
    EXPECT_EQ(readFirstLine(kEvil), "outside");
    writeTable();
    EXPECT_EQ(readFirstLine(kEvil), "other");

    writeFile(tableFile, "C=/:3\n");
    EXPECT_FALSE(exists(kEvil));
    undo(anotherFolder);
    writeTable();
    EXPECT_EQ(readFirstLine(kEvil), "drive");
}

// A root text that ends in a link names nothing from the first, however its
// end is spelled.
TEST(DriveRootText, ARootThatIsALinkNamesNothing) {
    const TempDrive place;
    place.file("outside/evil.exe", "outside");
    fs::create_directory_symlink(place.root() / "outside", place.root() / "link");
    for (const std::string end : {"", "/", "//", "/.", "/./"}) {
        SCOPED_TRACE(end);
        const ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + (place.root() / "link").string() + end + ":2");
        EXPECT_FALSE(Folder("E:\\").isOpen());
        EXPECT_FALSE(exists(kEvil));
        EXPECT_FALSE(deleteFile(kEvil));
    }
    EXPECT_EQ(TempDrive::read(place.root() / "outside/evil.exe"), "outside");
    // The folder itself, however its end is spelled, is the drive.
    for (const std::string end : {"", "/", "/."}) {
        SCOPED_TRACE(end);
        const ScopedEnv table("QUORVEX_DRIVES",
                              "C=/:3;E=" + (place.root() / "outside").string() + end + ":2");
        EXPECT_TRUE(exists(kEvil));
    }
}

} // namespace
} // namespace qv::sys
