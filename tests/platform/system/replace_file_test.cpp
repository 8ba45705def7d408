#include "platform/system/replace_file.h"

#include "platform/system/attributes.h"
#include "platform/system/launch.h"
#include "platform/system/processes.h"
#include "tests/platform/system/child_process.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/own_mount_namespace.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using test::TempDrive;

// Comparing these name sets before and after a call shows that no temporary or partial file is
// left behind.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The span points into `text`, so `text` must outlive it. At 367 an explicit length of 10 keeps
// the embedded NUL, which a plain literal would cut off.
std::span<const std::byte> bytesOf(std::string_view text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

// Checks only the owner execute bit; if the file cannot be stat'ed, the result is false.
bool isExecutable(const fs::path& host) {
    struct stat info {};
    return ::stat(host.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0;
}

// Keeps the permission bits together with setuid, setgid and sticky; if the file cannot be
// stat'ed, the result is 0.
mode_t modeOf(const fs::path& host) {
    struct stat info {};
    return ::stat(host.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(ReplaceFileTest, ACopyReplacesTheTargetWholeWithTheSourcesModeAndAttributes) {
    TempDrive drive;
    // The source is shorter than the old target, so any tail left from the old content would show
    // up in the read at 338.
    const auto source = drive.file("guardian/update.exe", "new build\r\n");
    ::chmod(source.c_str(), 0755);
    ASSERT_TRUE(setAttributes("E:\\guardian\\update.exe", Hidden));
    drive.file("guardian/qvguard.exe", "the old build, which is longer");

    ASSERT_TRUE(replaceFileWithCopy("E:\\guardian\\update.exe", "E:\\guardian\\qvguard.exe"));

    EXPECT_EQ(TempDrive::read(drive.root() / "guardian/qvguard.exe"), "new build\r\n");
    EXPECT_TRUE(isExecutable(drive.root() / "guardian/qvguard.exe"));
    EXPECT_EQ(getAttributes("E:\\guardian\\qvguard.exe"), Hidden);
    EXPECT_EQ(TempDrive::read(source), "new build\r\n");
    EXPECT_EQ(namesIn(drive.root() / "guardian"), (std::set<std::string>{"qvguard.exe", "update.exe"}));
}

TEST(ReplaceFileTest, WhoeverHasTheOldFileOpenKeepsReadingItWhole) {
    TempDrive drive;
    drive.file("update.exe", "NEW");
    const auto target = drive.file("qvguard.exe", "OLD CONTENT");
    // The descriptor is opened before the replacement, so it stays on the old file while the path
    // comes to name the new one.
    const int reader = ::open(target.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    // The target is named in upper case and still resolves to qvguard.exe.
    ASSERT_TRUE(replaceFileWithCopy("E:\\update.exe", "E:\\QVGUARD.EXE"));

    char buffer[32] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 11);
    EXPECT_EQ(std::string(buffer), "OLD CONTENT");
    ::close(reader);
    EXPECT_EQ(TempDrive::read(target), "NEW");
}

TEST(ReplaceFileTest, AMissingTargetIsCreated) {
    TempDrive drive;
    drive.file("update.exe", "copy");
    ASSERT_TRUE(replaceFileWithCopy("E:\\update.exe", "E:\\qvguard.exe"));
    EXPECT_EQ(TempDrive::read(drive.root() / "qvguard.exe"), "copy");

    ASSERT_TRUE(replaceFileWithBytes("E:\\fetched.exe", bytesOf(std::string_view("MZ\0bytes\r\n", 10))));
    EXPECT_EQ(TempDrive::read(drive.root() / "fetched.exe"), std::string("MZ\0bytes\r\n", 10));
    EXPECT_TRUE(isExecutable(drive.root() / "fetched.exe"));
}

// The single name left afterwards shows that the bytes were not staged under another name that was
// then left behind.
TEST(ReplaceFileTest, BytesReplaceAnExistingProgramFileAndMakeItRunnable) {
    TempDrive drive;
    const auto target = drive.file("qvguard.exe", "old old old old");
    ::chmod(target.c_str(), 0644);
    ASSERT_TRUE(replaceFileWithBytes("E:\\qvguard.exe", bytesOf("new")));
    EXPECT_EQ(TempDrive::read(target), "new");
    EXPECT_TRUE(isExecutable(target));
    EXPECT_EQ(namesIn(drive.root()), std::set<std::string>{"qvguard.exe"});
}

// A program downloaded by a browser (0644) is a program all the same once copied into place; who may read
// and write it stays as the source says (a read-only source gives a read-only copy, as its attribute).
TEST(ReplaceFileTest, ACopyIsExecutableWhateverTheSourcesMode) {
    const struct {
        mode_t source;
        mode_t copy;
    } cases[] = {{0644, 0755}, {0600, 0700}, {0444, 0555}, {0755, 0755}, {0640, 0750}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        TempDrive drive;
        const auto source = drive.file("Descargas/qvguard.exe", "MZ new build");
        ::chmod(source.c_str(), c.source);
        drive.file("guardian/qvguard.exe", "old");

        ASSERT_TRUE(replaceFileWithCopy("E:\\Descargas\\qvguard.exe", "E:\\guardian\\qvguard.exe"));

        EXPECT_EQ(modeOf(drive.root() / "guardian/qvguard.exe"), c.copy);
        // The source's own mode is unchanged, so the extra execute bits go only to the copy.
        EXPECT_EQ(modeOf(source), c.source);
    }
}

TEST(ReplaceFileTest, WhatCannotBeReplacedIsLeftAsItWas) {
    const struct {
        const char* what;
        const char* source;
        const char* target;
    } cases[] = {
        {"read-only target", "E:\\update.exe", "E:\\readonly.exe"},
        {"folder as target", "E:\\update.exe", "E:\\folder"},
        {"missing source", "E:\\missing.exe", "E:\\qvguard.exe"},
        {"folder as source", "E:\\folder", "E:\\qvguard.exe"},
        {"the target itself", "E:\\QVGUARD.exe", "E:\\qvguard.exe"},
        {"a drive that is not there", "E:\\update.exe", "Q:\\qvguard.exe"},
        {"a folder that is not there", "E:\\update.exe", "E:\\nowhere\\qvguard.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh drive, so one failed attempt cannot affect the next.
        TempDrive drive;
        drive.file("update.exe", "new");
        drive.file("qvguard.exe", "old");
        drive.file("readonly.exe", "kept");
        drive.folder("folder");
        ASSERT_TRUE(setAttributes("E:\\readonly.exe", ReadOnly));
        const auto before = namesIn(drive.root());

        EXPECT_FALSE(replaceFileWithCopy(c.source, c.target));

        EXPECT_EQ(namesIn(drive.root()), before);
        EXPECT_EQ(TempDrive::read(drive.root() / "qvguard.exe"), "old");
        EXPECT_EQ(TempDrive::read(drive.root() / "readonly.exe"), "kept");
    }
}

TEST(ReplaceFileTest, BytesDoNotReplaceAReadOnlyFileOrAFolder) {
    TempDrive drive;
    drive.file("readonly.exe", "kept");
    drive.folder("folder.exe");
    ASSERT_TRUE(setAttributes("E:\\readonly.exe", ReadOnly));
    EXPECT_FALSE(replaceFileWithBytes("E:\\readonly.exe", bytesOf("new")));
    EXPECT_FALSE(replaceFileWithBytes("E:\\folder.exe", bytesOf("new")));
    EXPECT_EQ(TempDrive::read(drive.root() / "readonly.exe"), "kept");
    EXPECT_EQ(namesIn(drive.root()), (std::set<std::string>{"folder.exe", "readonly.exe"}));
}

} // namespace
} // namespace qv::sys

namespace qv::sys {
namespace {

// A link in the target's place is replaced by the new file; what it led to, off the drive, stays as it was.
TEST(ReplaceFileTest, ALinkInTheTargetsPlaceIsReplacedNotWrittenThrough) {
    TempDrive drive;
    const TempDrive outside;
    // Constructing `outside` points `QUORVEX_DRIVES` at its own root, so this line puts E back on
    // `drive`.
    const qv::test::ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + drive.root().string() + ":2");
    const auto secret = outside.file("qvguard.exe", "the host's own file");
    // The target's name is a link leading to a file outside the drive.
    fs::create_symlink(secret, drive.root() / "qvguard.exe");

    ASSERT_TRUE(replaceFileWithBytes("E:\\qvguard.exe", bytesOf("new build\r\n")));

    EXPECT_EQ(TempDrive::read(secret), "the host's own file");
    // `symlink_status` reports a regular file, so the link itself was replaced.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(drive.root() / "qvguard.exe")));
    EXPECT_EQ(TempDrive::read(drive.root() / "qvguard.exe"), "new build\r\n");
}

} // namespace
} // namespace qv::sys

namespace qv::sys {
namespace {

// Windows keeps the file of a running program, whichever program runs it: a rename would swap it under the
// program unasked.
TEST(ReplaceFileTest, AFileThatAProcessRunsIsLeftAsItWas) {
    TempDrive drive;
    const fs::path target = drive.root() / "qvguard.exe";
    test::installChild(target);
    const std::string before = TempDrive::read(target);
    drive.file("update.exe", "new build");
    const fs::path report = drive.root() / "report.txt";
    const qv::test::ScopedEnv out("QV_TEST_CHILD_OUT", report.string());
    const qv::test::ScopedEnv wait("QV_TEST_CHILD_WAIT", "1");
    ASSERT_TRUE(startProgram("E:\\qvguard.exe", WindowState::Hidden));
    const auto lines = test::waitForLines(report);
    ASSERT_TRUE(lines && lines->size() == 5);
    // The fifth line the child reports is its process id, which is used to kill it at the end.
    const auto pid = static_cast<std::uint32_t>(std::stoul((*lines)[4]));
    const auto names = namesIn(drive.root());

    EXPECT_FALSE(replaceFileWithCopy("E:\\update.exe", "E:\\qvguard.exe"));
    // The upper-case name refers to the same running file and is refused as well.
    EXPECT_FALSE(replaceFileWithBytes("E:\\QVGUARD.EXE", bytesOf("new build")));

    EXPECT_EQ(TempDrive::read(target), before);
    EXPECT_EQ(namesIn(drive.root()), names);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
}

// A medium without room for the whole new file keeps the old one whole, and no part of the new one.
TEST(ReplaceFileTest, NoRoomForTheWholeFileLeavesTheOldOneAsItWas) {
    // Without its own mount namespace the test cannot mount a filesystem, so it returns and passes
    // without checking anything.
    if (!qv::test::inOwnMountNamespace())
        return;
    TempDrive drive;
    // A 64 KiB filesystem at the drive root holds the 16 KiB old file but not the 128 KiB new one.
    const qv::test::SmallFileSystem stick(drive.root(), 64 * 1024);
    ASSERT_TRUE(stick.mounted());
    const std::string old(16 * 1024, 'o');
    drive.file("Quorvex.exe", old);
    const std::string larger(128 * 1024, 'n');

    EXPECT_FALSE(replaceFileWithBytes("E:\\Quorvex.exe", bytesOf(larger)));

    EXPECT_EQ(TempDrive::read(drive.root() / "Quorvex.exe"), old);
    // No partial copy of the new file remains beside the old one.
    EXPECT_EQ(namesIn(drive.root()), std::set<std::string>{"Quorvex.exe"});
}

} // namespace
} // namespace qv::sys
