/*
 * Checks how DOS attribute bits are kept on the host through setAttributes and getAttributes,
 * reading the user.DOSATTRIB extended attribute directly to see what was stored. Each test uses
 * its own TempDrive reached as E:. Later tests check that ReadOnly blocks every change until it is
 * cleared, and that FileReader::makeOrdinary acts on the file it opened rather than on its name.
 */
#include "platform/system/attributes.h"

#include "platform/system/files.h"
#include "tests/platform/system/temp_drive.h"

#include <gtest/gtest.h>

#include <sys/xattr.h>

namespace qv::sys {
namespace {

using test::TempDrive;

std::string storedText(const std::filesystem::path& host) {
    char text[32] = {};
    const ssize_t size = ::getxattr(host.c_str(), "user.DOSATTRIB", text, sizeof text);
    return size < 0 ? std::string("<none>") : std::string(text, static_cast<std::size_t>(size));
}

TEST(AttributesTest, SetAndReadBackOnFilesAndFolders) {
    TempDrive drive;
    const auto file = drive.file("autorun.inf", "[autorun]");
    const auto folder = drive.folder("Cuarentena");
    // A file's ReadOnly is not stored in the extended attribute, but a folder's is (0x1).
    // Directory is dropped when set on a file, folders always read back Directory, Normal removes
    // the attribute, and paths match whatever their case.
    const struct {
        const char* path;
        int set;
        int expected;
        const char* stored;
    } cases[] = {
        {"E:\\autorun.inf", Normal, Normal, "<none>"},
        {"E:\\autorun.inf", Hidden | System, Hidden | System, "0x6"},
        {"E:\\AUTORUN.INF", Hidden | System | ReadOnly, Hidden | System | ReadOnly, "0x6"},
        {"E:\\autorun.inf", ReadOnly, ReadOnly, "<none>"},
        {"E:\\autorun.inf", Archive | Directory, Archive, "0x20"},
        {"E:\\autorun.inf", Normal, Normal, "<none>"},
        {"E:\\Cuarentena", Normal, Directory, "<none>"},
        {"E:\\Cuarentena", Hidden | System, Directory | Hidden | System, "0x6"},
        {"E:\\cuarentena", ReadOnly, Directory | ReadOnly, "0x1"},
        {"E:\\Cuarentena", Normal, Directory, "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.set));
        ASSERT_TRUE(setAttributes(c.path, c.set));
        EXPECT_EQ(getAttributes(c.path), c.expected);
        // Picks the host object by a substring found in both spellings of the folder's name.
        const bool isFolder = std::string(c.path).find("uarentena") != std::string::npos;
        EXPECT_EQ(storedText(isFolder ? folder : file), c.stored);
    }
    EXPECT_EQ(getAttributes("E:\\missing.txt"), std::nullopt);
    EXPECT_FALSE(setAttributes("E:\\missing.txt", Hidden));
}

TEST(AttributesTest, ReadOnlyIsTheAbsenceOfWritePermission) {
    TempDrive drive;
    const auto file = drive.file("a.txt");
    // Taking away the owner's write permission on the host is enough for the file to read as
    // ReadOnly.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(getAttributes("E:\\a.txt"), ReadOnly);
    ASSERT_TRUE(setAttributes("E:\\a.txt", Hidden));
    // Setting Hidden without ReadOnly gives the owner write permission back.
    EXPECT_NE(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_EQ(getAttributes("E:\\a.txt"), Hidden);
}

TEST(AttributesTest, ReadOnlyIsHonouredUntilCleared) {
    TempDrive drive;
    const auto file = drive.file("virus.exe", "MZ");
    ASSERT_TRUE(setAttributes("E:\\virus.exe", ReadOnly | Hidden | System));
    EXPECT_FALSE(deleteFile("E:\\virus.exe"));
    EXPECT_FALSE(writeTextFile("E:\\virus.exe", "x"));
    const std::byte bytes[] = {std::byte{1}};
    EXPECT_FALSE(writeBinaryFile("E:\\virus.exe", bytes));
    drive.file("other.exe", "new");
    // Even with the third argument true, copying over a ReadOnly target fails, and its content
    // stays "MZ".
    EXPECT_FALSE(copyFile("E:\\other.exe", "E:\\virus.exe", true));
    EXPECT_EQ(TempDrive::read(file), "MZ");
    ASSERT_TRUE(setAttributes("E:\\virus.exe", Normal));
    EXPECT_TRUE(deleteFile("E:\\virus.exe"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A file read is made ordinary through its reader: whatever its bits, and even when another file took its
// name meanwhile, which keeps its own.
TEST(AttributesTest, AReaderMakesTheVeryFileItReadsOrdinary) {
    const struct {
        const char* name;
        int attributes;
    } cases[] = {
        {"plain.exe", Normal},
        {"hidden.exe", Hidden | System | Archive},
        {"locked.exe", ReadOnly | Hidden},
        {"readonly.exe", ReadOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drive per case keeps the renamed and recreated files of one case out of the next.
        TempDrive drive;
        const std::string path = std::string("E:\\") + c.name;
        drive.file(c.name, "MZ");
        ASSERT_TRUE(setAttributes(path, c.attributes));
        auto reader = FileReader::open(path);
        ASSERT_TRUE(reader);

        // Renames on the host, behind the layer, and then puts a different file with Hidden |
        // System under the old name.
        std::filesystem::rename(drive.root() / c.name, drive.root() / "moved.exe");
        drive.file(c.name, "other");
        ASSERT_TRUE(setAttributes(path, Hidden | System));

        EXPECT_TRUE(reader->makeOrdinary());
        EXPECT_EQ(getAttributes("E:\\moved.exe"), Normal);
        EXPECT_EQ(storedText(drive.root() / "moved.exe"), "<none>");
        EXPECT_EQ(getAttributes(path), Hidden | System);
    }
}

} // namespace
} // namespace qv::sys
