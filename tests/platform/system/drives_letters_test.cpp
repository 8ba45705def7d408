// Drive letters from the host's mounts that stay with their volumes through the store every program
// shares.
#include "platform/system/drives_letters.h"
#include "platform/system/drives_mounts.h"

#include "tests/platform/system/temp_drive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using test::TempDrive;

// A stick as the desktop mounts it: under /media/user, by its device, with or without a file-system
// identifier in udev's database.
struct Stick {
    std::string label;
    std::string majorMinor;
    std::string uuid;
};

std::string mountinfoOf(const std::vector<Stick>& sticks) {
    std::string text = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                       "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n";
    int id = 40;
    for (const Stick& stick : sticks) {
        text += std::to_string(id++) + " 22 " + stick.majorMinor + " / /media/user/" + stick.label +
                " rw,nosuid shared:30 - vfat /dev/block/" + stick.majorMinor + " rw\n";
    }
    return text;
}

class DriveLettersTest : public ::testing::Test {
protected:
    DriveLettersTest() {
        sources.sysRoot = drive.root() / "sys";
        sources.udevData = drive.root() / "udev";
        sources.desktopUser = "user";
        sources.letterStore = drive.root() / "config" / "quorvex" / "letters";
    }

    void knowUuid(const Stick& stick) const {
        if (!stick.uuid.empty())
            drive.file("udev/b" + stick.majorMinor, "S:disk/by-uuid/x\nE:ID_FS_TYPE=vfat\nE:ID_FS_UUID=" +
                                                        stick.uuid + "\nE:ID_BUS=usb\n");
    }

    // Letter of each stick's label in the table the mounts give now.
    std::map<std::string, char> lettersOf(const std::vector<Stick>& sticks) const {
        for (const Stick& stick : sticks)
            knowUuid(stick);
        std::map<std::string, char> letters;
        for (const Drive& d : drivesFromMountInfo(mountinfoOf(sticks), sources)) {
            if (d.letter != 'C') {
                EXPECT_EQ(d.type, RemovableDrive) << d.root;
                letters[d.root.filename().string()] = d.letter;
            }
        }
        return letters;
    }

    TempDrive drive;
    MountSources sources;
    const Stick red{"RED", "8:17", "1111-AAAA"};
    const Stick blue{"BLUE", "8:33", "2222-BBBB"};
    const Stick green{"GREEN", "8:49", "3333-CCCC"};
};

TEST_F(DriveLettersTest, ALetterStaysWithItsStickWhileOthersComeAndGo) {
    using Letters = std::map<std::string, char>;
    EXPECT_EQ(lettersOf({red, blue}), (Letters{{"RED", 'D'}, {"BLUE", 'E'}}));
    // Pulling the first stick moves nobody; the next stick takes the lowest free letter.
    EXPECT_EQ(lettersOf({blue}), (Letters{{"BLUE", 'E'}}));
    EXPECT_EQ(lettersOf({blue, green}), (Letters{{"BLUE", 'E'}, {"GREEN", 'D'}}));
    // The first stick comes back to a taken letter and gets a free one, which it keeps from then on.
    EXPECT_EQ(lettersOf({blue, green, red}), (Letters{{"BLUE", 'E'}, {"GREEN", 'D'}, {"RED", 'F'}}));
    EXPECT_EQ(lettersOf({red, green}), (Letters{{"GREEN", 'D'}, {"RED", 'F'}}));
    EXPECT_EQ(lettersOf({red}), (Letters{{"RED", 'F'}}));
    // Another program reading the same store and mounts sees the same letters.
    EXPECT_EQ(lettersOf({red}), (Letters{{"RED", 'F'}}));
}

TEST_F(DriveLettersTest, AStickIsKnownByItsFileSystemIdentifierElseByItsDevice) {
    using Letters = std::map<std::string, char>;
    const Stick plain{"PLAIN", "8:65", ""};
    EXPECT_EQ(lettersOf({red, plain}), (Letters{{"RED", 'D'}, {"PLAIN", 'E'}}));
    EXPECT_EQ(lettersOf({}), Letters{});
    // The same file system in another port, under another label, and the device without identifier in the
    // order reversed: each keeps its letter.
    const Stick redElsewhere{"RED2", "8:81", red.uuid};
    EXPECT_EQ(lettersOf({plain, redElsewhere}), (Letters{{"PLAIN", 'E'}, {"RED2", 'D'}}));
    // Two copies of one file system (one stick cloned onto another) get a letter each, and both letters
    // stay theirs; which copy has which goes by mount order, as nothing else tells them apart.
    const Stick clone{"CLONE", "8:97", red.uuid};
    EXPECT_EQ(lettersOf({redElsewhere, clone}), (Letters{{"RED2", 'D'}, {"CLONE", 'E'}}));
    EXPECT_EQ(lettersOf({clone, redElsewhere}), (Letters{{"CLONE", 'D'}, {"RED2", 'E'}}));
    // The device's letter went to the clone while it was away: it gets the lowest free one, as on Windows.
    EXPECT_EQ(lettersOf({plain}), (Letters{{"PLAIN", 'D'}}));
}

TEST_F(DriveLettersTest, TheStoreIsWrittenWholeAndOnlyWhenALetterIsNewlyGiven) {
    lettersOf({red, blue});
    EXPECT_EQ(TempDrive::read(sources.letterStore), "D=uuid:1111-AAAA\nE=uuid:2222-BBBB\n");
    const auto written = fs::last_write_time(sources.letterStore);
    fs::last_write_time(sources.letterStore, written - std::chrono::hours(1));
    lettersOf({blue});
    EXPECT_EQ(fs::last_write_time(sources.letterStore), written - std::chrono::hours(1));
}

TEST_F(DriveLettersTest, ABrokenStoreCostsOnlyWhatItRemembered) {
    using Letters = std::map<std::string, char>;
    const std::string broken[] = {
        std::string("\0\xff\xfe garbage\n", 13), "C=uuid:1111-AAAA\n1=uuid:2222-BBBB\nE=\n=x\nE\n",
        "F=uuid:2222-BBBB\r\nnot a line\nD=uuid:1111-AAAA", // no closing line end
    };
    const Letters expected[] = {
        {{"RED", 'D'}, {"BLUE", 'E'}},
        {{"RED", 'D'}, {"BLUE", 'E'}},
        {{"RED", 'D'}, {"BLUE", 'F'}},
    };
    for (std::size_t i = 0; i < std::size(broken); ++i) {
        fs::create_directories(sources.letterStore.parent_path());
        std::ofstream(sources.letterStore, std::ios::binary | std::ios::trunc) << broken[i];
        EXPECT_EQ(lettersOf({red, blue}), expected[i]) << i;
        EXPECT_EQ(parseLetterMemory(TempDrive::read(sources.letterStore)).size(), 2u) << i;
    }
    // A store that cannot be opened at all: letters in mount order, nothing remembered.
    fs::remove(sources.letterStore);
    fs::create_directories(sources.letterStore);
    EXPECT_EQ(lettersOf({blue, red}), (Letters{{"BLUE", 'D'}, {"RED", 'E'}}));
}

TEST(LetterMemoryText, KeepsLettersDToZWithKeysOfOneLine) {
    const LetterMemory memory =
        parseLetterMemory("D=uuid:a\r\nZ=device:/dev/sdb1\nC=x\na=y\nE=\nF=two words\n");
    EXPECT_EQ(memory, (LetterMemory{{'D', "uuid:a"}, {'Z', "device:/dev/sdb1"}, {'F', "two words"}}));
    EXPECT_EQ(formatLetterMemory(memory), "D=uuid:a\nF=two words\nZ=device:/dev/sdb1\n");
    EXPECT_EQ(formatLetterMemory({{'E', "line\nbreak"}, {'C', "c"}, {'G', ""}}), "");
}

TEST(LetterAssignment, VolumesPastZGetNoLetter) {
    std::vector<Volume> volumes;
    for (int i = 0; i < 30; ++i)
        volumes.push_back({"/media/user/S" + std::to_string(i), RemovableDrive, "uuid:" + std::to_string(i)});
    LetterMemory memory;
    const auto table = assignLetters(volumes, memory);
    ASSERT_EQ(table.size(), 24u);
    EXPECT_EQ(table.front().letter, 'C');
    EXPECT_EQ(table.back().letter, 'Z');
    EXPECT_EQ(table.back().root, "/media/user/S22");
    EXPECT_EQ(memory.size(), 23u);
}

} // namespace
} // namespace qv::sys
