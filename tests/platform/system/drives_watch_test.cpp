// The drive table is kept until what it comes from changes, and every change shows at the next query:
// the drive file however quickly it is rewritten, and the host's mounts as the kernel reports them.
#include "platform/system/drives.h"
#include "platform/system/drives_mounts.h"
#include "platform/system/drives_watch.h"

#include "tests/platform/system/temp_drive.h"
#include "tests/support/own_mount_namespace.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/mount.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using test::TempDrive;

void writeFile(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

TEST(DriveFileWatch, EveryRewriteShowsAtTheNextQueryEvenWithinOneSecond) {
    TempDrive drive;
    const fs::path one = drive.folder("one");
    const fs::path two = drive.folder("two");
    const ScopedEnv noTable("QUORVEX_DRIVES", "");
    ::unsetenv("QUORVEX_DRIVES");
    const fs::path file = drive.root() / "drives.txt";
    const ScopedEnv fileVariable("QUORVEX_DRIVES_FILE", file.string());
    const auto rootOfG = [] {
        const auto g = findDrive('G');
        return g ? g->root : fs::path();
    };

    writeFile(file, "C=/:3\nG=" + one.string() + ":2\n");
    EXPECT_EQ(rootOfG(), one);
    // Two rewrites of the same length in quick succession, both well within one second.
    writeFile(file, "C=/:3\nG=" + two.string() + ":2\n");
    EXPECT_EQ(rootOfG(), two);
    writeFile(file, "C=/:3\nG=" + one.string() + ":2\n");
    EXPECT_EQ(rootOfG(), one);
    EXPECT_EQ(driveType("G:"), RemovableDrive);
    // Replaced by a rename, as editors save; then removed; then written anew.
    writeFile(drive.root() / "drives.new", "C=/:3\nG=" + two.string() + ":3\n");
    fs::rename(drive.root() / "drives.new", file);
    EXPECT_EQ(rootOfG(), two);
    EXPECT_EQ(driveType("G:"), FixedDrive);
    fs::remove(file);
    EXPECT_EQ(driveType("G:"), NoSuchDrive);
    writeFile(file, "C=/:3\nG=" + one.string() + ":2\n");
    EXPECT_EQ(rootOfG(), one);
}

TEST(DriveFileWatch, AnUntouchedFileIsNotReadAgain) {
    TempDrive drive;
    const fs::path file = drive.file("drives.txt", "C=/:3\n");
    FileWatch watch(file);
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());
    EXPECT_FALSE(watch.changed());
    // Another file of the folder is none of its business.
    drive.file("other.txt", "x");
    EXPECT_FALSE(watch.changed());
    writeFile(file, "C=/:4\n");
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());
    // Even a rewrite with the very same bytes counts: the watch cannot know what changed.
    writeFile(file, "C=/:4\n");
    EXPECT_TRUE(watch.changed());
}

TEST(DriveFileWatch, AFileThatIsALinkIsFollowedToItsTarget) {
    TempDrive drive;
    const fs::path target = drive.file("elsewhere/drives.txt", "C=/:3\n");
    const fs::path link = drive.root() / "here" / "drives.txt";
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);
    FileWatch watch(link);
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());
    writeFile(target, "C=/:3\nD=/tmp:2\n");
    EXPECT_TRUE(watch.changed());
}

TEST(MountTableWatch, AFileWithoutTheKernelsMarkIsReadOnce) {
    TempDrive drive;
    const fs::path mountinfo = drive.file("mountinfo", "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    MountWatch watch(mountinfo);
    EXPECT_EQ(watch.changedTable(), "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    EXPECT_EQ(watch.changedTable(), std::nullopt);
}

TEST(MountTableWatch, TheLiveTableIsReadWholeAndThenKeptUntilAMountChanges) {
    MountWatch watch;
    const auto table = watch.changedTable();
    ASSERT_TRUE(table);
    EXPECT_NE(table->find(" / / "), std::string::npos);
    EXPECT_EQ(watch.changedTable(), std::nullopt);
}

TEST(MountTableWatch, AStickTheDesktopMountsIsARemovableDriveAtTheNextQueryAndKeepsItsLetter) {
    if (!qv::test::inOwnMountNamespace())
        return;
    // In the child: a media folder of our own, where the desktop would mount the user's sticks.
    const std::string user = liveMountSources().desktopUser;
    ASSERT_FALSE(user.empty());
    const bool hasMedia = fs::is_directory("/media");
    const fs::path mountedOver = hasMedia ? "/media" : "/run";
    ASSERT_EQ(::mount("qvmedia", mountedOver.c_str(), "tmpfs", 0, "mode=0755"), 0);
    const fs::path stick = (hasMedia ? fs::path("/media") : fs::path("/run/media")) / user / "QV STICK";
    fs::create_directories(stick);
    TempDrive config;
    const ScopedEnv configFolder("XDG_CONFIG_HOME", config.root().string());
    ::unsetenv("QUORVEX_DRIVES");
    ::unsetenv("QUORVEX_DRIVES_FILE");
    const auto letterOfStick = [&]() -> std::optional<char> {
        for (const Drive& d : drives()) {
            if (d.root == stick)
                return d.letter;
        }
        return std::nullopt;
    };

    ASSERT_EQ(letterOfStick(), std::nullopt);
    ASSERT_EQ(::mount("qvstick", stick.c_str(), "tmpfs", 0, nullptr), 0);
    const auto letter = letterOfStick();
    ASSERT_TRUE(letter);
    const std::string root{*letter, ':'};
    EXPECT_EQ(driveType(root), RemovableDrive);
    ASSERT_EQ(::umount(stick.c_str()), 0);
    EXPECT_EQ(driveType(root), NoSuchDrive);
    ASSERT_EQ(::mount("qvstick", stick.c_str(), "tmpfs", 0, nullptr), 0);
    EXPECT_EQ(driveType(root), RemovableDrive);
    EXPECT_EQ(letterOfStick(), letter);
}

} // namespace
} // namespace qv::sys
