/*
 * Tests how the drive table is built and queried. drivesFromMountInfo turns mountinfo text and a
 * sysfs tree, which the fixtures build under a TempDrive, into lettered drives. readDriveTable
 * parses the semicolon- and newline-separated QUORVEX_DRIVES text and collects problems.
 * driveType, volumeName and drives answer from that variable or from the file QUORVEX_DRIVES_FILE
 * names. standardErrorOf points descriptor 2 at a temporary file so the tests can check that each
 * bad entry is reported exactly once.
 */
#include "platform/system/drives.h"

#include "platform/system/drives_mounts.h"

#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using test::TempDrive;

// mountinfo as a machine with a USB stick (sdb1, removable), a second fixed disk (sdc1), a DVD (sr0), a
// network share and the usual pseudo file systems shows it.
constexpr const char* mountinfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
    "24 22 0:22 / /sys rw,nosuid shared:2 - sysfs sysfs rw\n"
    "25 22 0:5 / /dev rw,nosuid shared:8 - devtmpfs udev rw\n"
    "40 22 8:33 / /data rw,relatime shared:20 - ext4 /dev/sdc1 rw\n"
    "41 22 8:17 / /media/user/MY\\040STICK rw,nosuid shared:21 - vfat /dev/sdb1 rw,uid=1000\n"
    "42 22 11:0 / /media/user/DVD ro,nosuid shared:22 - iso9660 /dev/sr0 ro\n"
    "43 22 0:50 / /mnt/share rw,relatime shared:23 - cifs //server/share rw\n"
    "44 22 0:51 / /run/user/1000 rw,nosuid shared:24 - tmpfs tmpfs rw\n";

// One row of an expected table; type holds the same constants driveType returns.
struct ExpectedDrive {
    char letter;
    const char* root;
    int type;
};

// The size assert comes first so the walk below never runs past expected's end; entries are
// compared pairwise, so the table's order counts too.
void expectTable(const std::vector<Drive>& table, std::initializer_list<ExpectedDrive> expected) {
    ASSERT_EQ(table.size(), expected.size());
    auto wanted = expected.begin();
    for (const Drive& drive : table) {
        EXPECT_EQ(drive.letter, wanted->letter);
        EXPECT_EQ(drive.root, wanted->root);
        EXPECT_EQ(drive.type, wanted->type) << wanted->root;
        ++wanted;
    }
}

// Builds a small sysfs: disk folders carrying a removable flag, partition folders beneath them,
// and sys/dev/block links named by major:minor.
class DriveTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // sysfs as the fixture's block devices show it: sdb is removable, sdc is not.
        drive.file("sys/block/sdb/removable", "1\n");
        // The partition file marks sdb1 as a partition; the removable flag lives one folder up, on
        // its disk.
        drive.file("sys/block/sdb/sdb1/partition", "1\n");
        drive.file("sys/block/sdc/removable", "0\n");
        drive.file("sys/block/sdc/sdc1/partition", "1\n");
        drive.folder("sys/dev/block");
        // Relative links resolve from sys/dev/block, so "../../block/sdb/sdb1" reaches
        // sys/block/sdb/sdb1; 8:17 and 8:33 match the device fields of the sdb1 and sdc1 lines.
        fs::create_directory_symlink("../../block/sdb/sdb1", drive.root() / "sys/dev/block/8:17");
        fs::create_directory_symlink("../../block/sdc/sdc1", drive.root() / "sys/dev/block/8:33");
    }
    TempDrive drive;
};

// The expected table has no /data (fixed sdc1) and no pseudo file systems; \040 in the mount point
// comes back as a space.
TEST_F(DriveTableTest, MountsGiveRootAsCAndRemovableCdAndNetworkDrivesInMountOrder) {
    MountSources sources;
    sources.sysRoot = drive.root() / "sys";
    const auto table = drivesFromMountInfo(mountinfo, sources);
    expectTable(table, {
                           {'C', "/", FixedDrive},
                           {'D', "/media/user/MY STICK", RemovableDrive},
                           {'E', "/media/user/DVD", CdRomDrive},
                           {'F', "/mnt/share", RemoteDrive},
                       });
}

// sysfs as a desktop machine shows its disks: a USB stick that does not call itself removable, an SD
// card in a reader, and two internal disks; an NTFS stick mounted through FUSE has no device number.
class DesktopMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each partition sits at a sysfs place that names its bus, and every disk's removable flag
        // is 0.
        partition("8:49", "devices/pci0/usb1/1-1/host6/block/sdd/sdd1");
        partition("179:1", "devices/platform/mmc0/mmc0:0001/block/mmcblk0/mmcblk0p1");
        partition("8:2", "devices/pci0/ata1/host0/block/sda/sda2");
        partition("8:65", "devices/pci0/ata2/host1/block/sde/sde1");
    }

    // A partition of a disk that does not call itself removable.
    void partition(const std::string& majorMinor, const std::string& place) const {
        // The partition's own folder is created, and its parent, the disk, gets removable=0; the
        // link is absolute.
        const fs::path folder = drive.folder("sys/" + place);
        drive.file(folder.parent_path() / "removable", "0\n");
        drive.folder("sys/dev/block");
        fs::create_directory_symlink(folder, drive.root() / "sys/dev/block" / majorMinor);
    }

    TempDrive drive;
};

// Expected: /media/user/USB STICK and /run/media/user/CARD are removable, /media/user/DATA (sda2
// under ata) is fixed, and /media/other/THEIRS and /media/user itself are left out. The fuseblk
// mount with 0:60 still counts as removable.
TEST_F(DesktopMediaTest, TheDesktopsMediaMountsAreRemovableUnlessTheirDiskIsInternal) {
    constexpr const char* mountinfo =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 8:49 / /media/user/USB\\040STICK rw,nosuid shared:21 - vfat /dev/sdd1 rw\n"
        "41 22 179:1 / /run/media/user/CARD rw,nosuid shared:22 - exfat /dev/mmcblk0p1 rw\n"
        "42 22 8:2 / /media/user/DATA rw,nosuid shared:23 - ntfs3 /dev/sda2 rw\n"
        "43 22 8:65 / /media/other/THEIRS rw,nosuid shared:24 - vfat /dev/sde1 rw\n"
        "44 22 8:65 / /media/user rw,nosuid shared:25 - vfat /dev/sde1 rw\n"
        "45 22 0:60 / /media/user/NTFS rw,nosuid shared:26 - fuseblk /dev/sdf1 rw\n"
        "46 22 11:0 / /media/user/DISC ro,nosuid shared:27 - iso9660 /dev/sr0 ro\n";
    MountSources sources;
    sources.sysRoot = drive.root() / "sys";
    sources.desktopUser = "user";
    const auto table = drivesFromMountInfo(mountinfo, sources);
    expectTable(table, {
                           {'C', "/", FixedDrive},
                           {'D', "/media/user/USB STICK", RemovableDrive},
                           {'E', "/run/media/user/CARD", RemovableDrive},
                           {'F', "/media/user/DATA", FixedDrive},
                           {'G', "/media/user/NTFS", RemovableDrive},
                           {'H', "/media/user/DISC", CdRomDrive},
                       });
    // Nobody's desktop: only what the devices say counts.
    sources.desktopUser.clear();
    // Without a desktop user only / and the DVD remain, so the stick, card, data disk and FUSE
    // mount must not appear.
    const auto plain = drivesFromMountInfo(mountinfo, sources);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].root, "/media/user/DISC");
}

// Entries split on ';' and newlines and lose leading blanks; a lowercase letter is accepted. The
// type is taken after the last ':', so "Z=/net/a:b:4" gives root /net/a:b. A repeated C is a
// problem, while empty entries are not.
TEST(DriveTableText, ParsesEntriesAndSkipsMalformedOnes) {
    const DriveTableText text =
        readDriveTable("C=/:3; e=/media/usb/STICK:2\nG=relative:2;H;Z=/net/a:b:4;C=/other:2;;\n");
    ASSERT_EQ(text.problems.size(), 3u);
    EXPECT_EQ(text.problems[0].entry, "G=relative:2");
    EXPECT_EQ(text.problems[1].entry, "H");
    EXPECT_EQ(text.problems[2].entry, "C=/other:2");
    const auto& table = text.drives;
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].letter, 'C');
    EXPECT_EQ(table[0].root, "/");
    EXPECT_EQ(table[1].letter, 'E');
    EXPECT_EQ(table[1].root, "/media/usb/STICK");
    EXPECT_EQ(table[1].type, RemovableDrive);
    EXPECT_EQ(table[2].letter, 'Z');
    EXPECT_EQ(table[2].root, "/net/a:b");
    EXPECT_EQ(table[2].type, RemoteDrive);
}

// What the process writes to standard error while the call runs, taken from its descriptor.
std::string standardErrorOf(const std::function<void()>& call) {
    // Flushed first so text already buffered before the call does not land in the capture.
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    // The real stderr descriptor is kept so it can be put back after the call.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    call();
    // Flushed again before restoring, otherwise output the call left in the stdio buffer would go
    // to the real stderr later.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The file position is at its end after writing; reading starts from the beginning.
    std::rewind(capture);
    std::string text;
    for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture)) {
        text += static_cast<char>(c);
    }
    std::fclose(capture);
    return text;
}

// One mistyped table, the entry text the report should quote, and part of its reason.
struct BadEntryCase {
    const char* table;
    const char* entry;   // as the report names it
    const char* problem; // part of what the report says
};

// A tester who mistypes an entry hears of it, and the entries that can be read still apply.
TEST(DriveTableText, AnEntryThatCannotBeReadIsToldOnceOnStandardErrorAndTheOthersApply) {
    TempDrive drive;
    const std::string stick = (drive.root() / "stick").string();
    drive.folder("stick");
    const BadEntryCase cases[] = {
        {"C=/:3;E:/x:2", "E:/x:2", "does not begin with a drive letter and '='"},
        {"C=/:3;E=tmp/x:2", "E=tmp/x:2", "not an absolute path"},
        {"C=/:3;E=/x:7", "E=/x:7", "drive type after its last ':' is not one of 0 to 6"},
        {"C=/:3;E=/x:12", "E=/x:12", "not one of 0 to 6"},
        {"C=/:3;E=:2", "E=:2", "names no folder"},
        {"C=/:3;1=/x:2", "1=/x:2", "does not begin with a drive letter"},
        {"C=/:3;c=/tmp:2", "c=/tmp:2", "C: is given by an earlier entry"},
        {"C=/:3;\x01=/x", "\\x01=/x", "does not begin with a drive letter"},
    };
    // Each table gets a good F entry appended, so a bad entry must not stop the entries after it
    // from applying; E must never exist.
    for (const BadEntryCase& c : cases) {
        const ScopedEnv variable("QUORVEX_DRIVES", std::string(c.table) + ";F=" + stick + ":2");
        // The first query after the text changes parses it and reports; later queries below must
        // stay silent for that text.
        const std::string told = standardErrorOf([] { EXPECT_EQ(driveType("C:"), FixedDrive); });
        EXPECT_EQ(driveType("F:"), RemovableDrive) << c.table;
        EXPECT_EQ(driveType("E:"), NoSuchDrive) << c.table;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        EXPECT_NE(told.find("QUORVEX_DRIVES: entry \"" + std::string(c.entry) + "\" left out: "),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find(c.problem), std::string::npos) << told;
        // The same text queried again prints nothing.
        EXPECT_EQ(standardErrorOf([] { driveType("C:"); }), "") << "told again for the same text";
    }
    // Once per text in the life of the process: a text seen before is not told again.
    const ScopedEnv again("QUORVEX_DRIVES", std::string(cases[0].table) + ";F=" + stick + ":2");
    EXPECT_EQ(standardErrorOf([] { driveType("C:"); }), "");
    // Blank, empty and newline-only entries are not problems.
    const ScopedEnv good("QUORVEX_DRIVES", "C=/:3;;\n; ;F=" + stick + ":2\n");
    EXPECT_EQ(standardErrorOf([] { EXPECT_EQ(driveType("F:"), RemovableDrive); }), "");
}

TEST(DriveTableText, AnEntryOfTheDriveFileThatCannotBeReadIsToldWithTheFilesName) {
    TempDrive drive;
    // ScopedEnv restores the earlier value when the test ends; unsetenv leaves the variable
    // absent, not empty, so the file is read.
    const ScopedEnv noVariable("QUORVEX_DRIVES", "");
    ::unsetenv("QUORVEX_DRIVES");
    const fs::path file = drive.root() / "drives.txt";
    const ScopedEnv fileVariable("QUORVEX_DRIVES_FILE", file.string());
    std::ofstream(file) << "C=/:3\nE=media/stick:2\n";
    const std::string told = standardErrorOf([] { EXPECT_EQ(driveType("C:"), FixedDrive); });
    // A report names the file's path after the variable's name.
    EXPECT_NE(told.find("QUORVEX_DRIVES_FILE " + file.string() + ": entry \"E=media/stick:2\" left out: "),
              std::string::npos)
        << told;
    // The same text written again is not told again; another one is.
    std::ofstream(file) << "C=/:3\nE=media/stick:2\n";
    EXPECT_EQ(standardErrorOf([] { driveType("C:"); }), "");
    std::ofstream(file) << "C=/:3\nE=/media/stick:9\n";
    EXPECT_NE(standardErrorOf([] { driveType("C:"); }).find("\"E=/media/stick:9\""), std::string::npos);
}

// Expected: the letter ignores case, a trailing backslash is allowed, and a missing colon, a path
// below the root, an empty string or a digit give NoSuchDrive. The test expects E: to be the temp
// drive's root, so its volume name is that folder's name, and C: has none.
TEST(DriveTypeTest, AnswersAsGetDriveTypeA) {
    TempDrive drive;
    const struct {
        const char* root;
        int type;
    } cases[] = {
        {"E:", RemovableDrive}, {"e:", RemovableDrive}, {"E:\\", RemovableDrive},
        {"C:", FixedDrive},     {"F:", NoSuchDrive},    {"E", NoSuchDrive},
        {"E:\\x", NoSuchDrive}, {"", NoSuchDrive},      {"1:", NoSuchDrive},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driveType(c.root), c.type) << c.root;
    EXPECT_EQ(volumeName('E'), drive.root().filename().string());
    EXPECT_EQ(volumeName('C'), "");
}

// Each query sees the file as it is now. Once the stick folder is removed, G is no drive and
// drives() holds only C.
TEST(DriveTypeTest, DriveFileChangesShowAtTheNextQueryAndMissingFoldersAreNoDrives) {
    TempDrive drive;
    drive.folder("stick");
    const ScopedEnv noTable("QUORVEX_DRIVES", "");
    ::unsetenv("QUORVEX_DRIVES");
    const fs::path file = drive.root() / "drives.txt";
    const ScopedEnv fileVariable("QUORVEX_DRIVES_FILE", file.string());
    std::ofstream(file) << "C=/:3\n";
    EXPECT_EQ(driveType("G:"), NoSuchDrive);
    std::ofstream(file) << "C=/:3\nG=" << (drive.root() / "stick").string() << ":2\n";
    EXPECT_EQ(driveType("G:"), RemovableDrive);
    fs::remove(drive.root() / "stick");
    EXPECT_EQ(driveType("G:"), NoSuchDrive);
    EXPECT_EQ(drives().size(), 1u);
}

} // namespace
} // namespace qv::sys
