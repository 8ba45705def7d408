// A file known by its identity and reached by a path only while that path names
// it: another file under the name, or the file reached only through a folder
// moved off the drive, is never held; once held, it is acted on through its
// handle, and only while the name still leads to it on the drive.
#include "platform/system/attributes.h"
#include "platform/system/held_file.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"
#include "tests/support/swapped_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::SwappedFolders;
using test::TempDrive;

FileIdentity identityAt(const fs::path& host) {
    struct stat info {};
    EXPECT_EQ(::stat(host.c_str(), &info), 0) << host;
    return identityOf(info);
}

class HeldFileTest : public ::testing::Test {
protected:
    HeldFileTest() { setHostAttributes(judged, Hidden); }

    // What takes the judged file's name: a file of its own, moved over it.
    void renameOver(const fs::path& name, const std::string& content) const {
        fs::rename(outside.file("newcomer", content), name);
    }

    const TempDrive drive;
    const TempDrive outside;
    const qv::test::ScopedEnv table{"QUORVEX_DRIVES", "C=/:3;E=" + drive.root().string() + ":2"};
    const fs::path judged = drive.file("d1/evil.exe", "judged");
    const FileIdentity judgedFile = identityAt(judged);
};

TEST_F(HeldFileTest, ThePathThatNamesTheFileHoldsIt) {
    auto held = HeldFile::ifNamedBy("E:\\D1\\EVIL.EXE", judgedFile);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->makeOrdinary());
    EXPECT_EQ(hostAttributes(judged), Normal);
    EXPECT_TRUE(held->copyTo("E:\\copy.bin", false));
    EXPECT_EQ(TempDrive::read(drive.root() / "copy.bin"), "judged");
    EXPECT_TRUE(held->removeName());
    EXPECT_FALSE(fs::exists(judged));
}

TEST_F(HeldFileTest, APathNamingAnotherFileOrNothingHoldsNothing) {
    const fs::path other = drive.file("d1/other.exe", "judged");
    EXPECT_FALSE(HeldFile::ifNamedBy("E:\\d1\\other.exe", judgedFile));
    EXPECT_FALSE(HeldFile::ifNamedBy("E:\\d1\\gone.exe", judgedFile));
    EXPECT_FALSE(HeldFile::ifNamedBy("E:\\d1", judgedFile));
    EXPECT_FALSE(HeldFile::ifNamedBy("E:\\", judgedFile));
    renameOver(judged, "newcomer");
    EXPECT_FALSE(HeldFile::ifNamedBy("E:\\d1\\evil.exe", judgedFile));
}

// Held, and then its folder swapped off the drive: nothing is done through it.
TEST_F(HeldFileTest, AFileWhoseFolderLeftTheDriveAfterTheHoldIsNotActedOn) {
    auto held = HeldFile::ifNamedBy("E:\\d1\\evil.exe", judgedFile);
    ASSERT_TRUE(held);
    outside.folder("d1");
    const SwappedFolders swapped(drive.root() / "d1", outside.root() / "d1");
    swapped.swap();
    const fs::path movedOff = outside.root() / "d1" / "evil.exe";

    EXPECT_FALSE(held->makeOrdinary());
    EXPECT_FALSE(held->copyTo("E:\\copy.bin", false));
    EXPECT_FALSE(held->removeName());
    EXPECT_EQ(hostAttributes(movedOff), Hidden);
    EXPECT_FALSE(fs::exists(drive.root() / "copy.bin"));
    EXPECT_TRUE(fs::exists(movedOff));
}

// Held, and then the judged file moved aside and another put under its name:
// each act looks again and does nothing, to either file.
TEST_F(HeldFileTest, ANameTakenAfterTheHoldIsNotActedOn) {
    auto held = HeldFile::ifNamedBy("E:\\d1\\evil.exe", judgedFile);
    ASSERT_TRUE(held);
    const fs::path aside = drive.root() / "aside.exe";
    fs::rename(judged, aside);
    renameOver(judged, "newcomer");
    setHostAttributes(judged, Hidden);

    EXPECT_FALSE(held->makeOrdinary());
    EXPECT_FALSE(held->copyTo("E:\\copy.bin", false));
    EXPECT_FALSE(held->removeName());
    EXPECT_EQ(hostAttributes(aside), Hidden);
    EXPECT_EQ(hostAttributes(judged), Hidden);
    EXPECT_EQ(TempDrive::read(judged), "newcomer");
    EXPECT_FALSE(fs::exists(drive.root() / "copy.bin"));
}

// A link on the drive that leads to the file names it; removing the name
// removes the link, never the file it leads to.
TEST_F(HeldFileTest, ALinkToTheFileHoldsItAndOnlyTheLinkIsRemoved) {
    fs::create_symlink(judged, drive.root() / "alias.exe");
    auto held = HeldFile::ifNamedBy("E:\\alias.exe", judgedFile);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->removeName());
    EXPECT_FALSE(fs::is_symlink(drive.root() / "alias.exe"));
    EXPECT_TRUE(fs::exists(judged));
}

} // namespace
} // namespace qv::sys
