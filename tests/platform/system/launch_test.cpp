/*
 * Checks that a drive path starts a program only when it names a program file on the drive, and
 * that each started child learns its window state and its own folder, name and file name, which it
 * writes into the report file. Command lines either start a quoted program or hand a folder or web
 * address to the desktop opener, replaced here by a script that records its arguments. Links whose
 * ".." climbs off the drive start and open nothing, while links that stay on it act on the file
 * they lead to. The last test reads the window state a starter passes in the environment.
 */
#include "platform/system/launch.h"

#include "tests/platform/system/child_process.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using test::TempDrive;

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each child writes its report to the file named by QV_TEST_CHILD_OUT, which the out
        // member sets for the whole fixture.
        test::installChild(drive.root() / "Programa Hijo.exe");
        test::installChild(drive.root() / "Apps" / "qvguard.exe");
    }
    // A stand-in for the desktop's opener on the search path, which records what it was asked to open in
    // the file it gives.
    fs::path installOpener() {
        const fs::path bin = drive.folder("bin");
        const fs::path opened = drive.root() / "opened.txt";
        // The script writes its argument count and then each argument, one per line, to a side
        // file and renames it into place, so waitForLines never reads a half-written record.
        drive.file("bin/xdg-open",
                   "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$QV_OPENED.part\"\nmv \"$QV_OPENED.part\" "
                   "\"$QV_OPENED\"\n");
        // Without the execute bit the script would not be run as the opener.
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        // bin comes first so this script is found before any real opener; the optionals leave PATH
        // and QV_OPENED untouched in tests that never call installOpener, and restore them when
        // the fixture ends.
        searchPath_.emplace("PATH", bin.string() + ":/usr/bin:/bin");
        openedVariable_.emplace("QV_OPENED", opened.string());
        return opened;
    }

    TempDrive drive;
    fs::path report = drive.root() / "report.txt";
    ScopedEnv out{"QV_TEST_CHILD_OUT", report.string()};

private:
    std::optional<ScopedEnv> searchPath_;
    std::optional<ScopedEnv> openedVariable_;
};

TEST_F(LaunchTest, StartedProgramLearnsItsWindowStateAndItsOwnPlace) {
    const struct {
        const char* path;
        WindowState state;
        const char* folder;
        const char* name;
        const char* fileName;
    } cases[] = {
        {"E:\\\\programa hijo.exe", WindowState::MinimizedNoFocus, "E:\\", "Programa Hijo",
         "Programa Hijo.exe"},
        {"E:\\APPS\\qvguard.exe", WindowState::MaximizedFocus, "E:\\Apps", "qvguard", "qvguard.exe"},
        {"E:\\Apps\\qvguard.exe", WindowState::NormalFocus, "E:\\Apps", "qvguard", "qvguard.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Removing the report first makes waitForLines wait for this child's record rather than
        // read the one left by the previous case.
        fs::remove(report);
        ASSERT_TRUE(startProgram(c.path, c.state));
        const auto lines = test::waitForLines(report);
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->size(), 5u);
        EXPECT_EQ((*lines)[0], std::to_string(static_cast<int>(c.state)));
        EXPECT_EQ((*lines)[1], c.folder);
        EXPECT_EQ((*lines)[2], c.name);
        EXPECT_EQ((*lines)[3], c.fileName);
    }
}

TEST_F(LaunchTest, OnlyProgramFilesStart) {
    drive.file("notes.txt", "not a program");
    drive.folder("folder.exe");
    EXPECT_FALSE(startProgram("E:\\notes.txt", WindowState::NormalFocus));
    EXPECT_FALSE(startProgram("E:\\missing.exe", WindowState::NormalFocus));
    // A folder is refused even when its name ends in ".exe".
    EXPECT_FALSE(startProgram("E:\\folder.exe", WindowState::NormalFocus));
    EXPECT_FALSE(startProgram("Q:\\x.exe", WindowState::NormalFocus));
}

TEST_F(LaunchTest, CommandLinesStartProgramsOrOpenWithTheDefaultHandler) {
    const fs::path opened = installOpener();
    const fs::path quarantine = drive.folder("Cuarentena");

    const struct {
        const char* command;
        std::optional<std::string> target;
    } opens[] = {
        {"explorer.exe E:\\\\cuarentena", quarantine.string()},
        {"explorer.exe http://www.example.org/optrestore.php", "http://www.example.org/optrestore.php"},
        {"explorer http://www.example.org/foro", "http://www.example.org/foro"},
        {"explorer.exe  http://www.example.org/foro/", "http://www.example.org/foro/"},
        {"EXPLORER.EXE https://example.org/a?b=c&d=$(x)", "https://example.org/a?b=c&d=$(x)"},
        {"explorer.exe www.example.org", "http://www.example.org"},
        {"explorer.exe -x", std::nullopt},
        {"explorer.exe E:\\report.txt", std::nullopt},
        {"explorer.exe E:\\missing", std::nullopt},
        {"explorer.exe javascript:alert(1)", std::nullopt},
    };
    for (const auto& c : opens) {
        SCOPED_TRACE(c.command);
        fs::remove(opened);
        // runCommand must succeed exactly when a target is expected.
        ASSERT_EQ(runCommand(c.command, WindowState::MaximizedFocus), c.target.has_value());
        if (!c.target)
            continue;
        const auto lines = test::waitForLines(opened);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, (std::vector<std::string>{"1", *c.target}));
    }

    fs::remove(report);
    // Quoted, a path with a blank names one program, and NormalNoFocus reaches the child as 4.
    ASSERT_TRUE(runCommand("\"E:\\Programa Hijo.exe\"", WindowState::NormalNoFocus));
    const auto lines = test::waitForLines(report);
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[0], "4");
    EXPECT_FALSE(runCommand("E:\\Programa Hijo.exe --flag", WindowState::NormalFocus));
    EXPECT_FALSE(runCommand("", WindowState::NormalFocus));
}

// "sub/.." is the folder above where sub leads: through a link off the drive, a program or folder there is
// off the drive too, and neither starts nor opens; one that a link finds on the drive does, as itself.
TEST_F(LaunchTest, ALinkLeadingOffTheDriveThroughDotDotStartsAndOpensNothing) {
    const TempDrive outside;
    outside.folder("folder/inner");
    test::installChild(outside.root() / "folder" / "vbin" / "vsleep");
    test::installChild(drive.root() / "vbin" / "vsleep");
    test::installChild(drive.root() / "deep" / "vbin" / "vsleep");
    drive.folder("deep/inner");
    const fs::path root = drive.root();
    // sub leads off the drive, so sub/.. is outside's folder and its vbin/vsleep lies off the
    // drive; cleaned as text, sub/.. would instead give the drive's own vbin/vsleep, which also
    // exists, so only following the link as the kernel does refuses evil.exe.
    fs::create_symlink(outside.root() / "folder" / "inner", root / "sub");
    // deeplink/.. is deep, so good.exe reaches deep/vbin/vsleep rather than the root's vbin/vsleep
    // that text cleaning would give.
    fs::create_symlink(root / "deep" / "inner", root / "deeplink");
    fs::create_symlink(root / "sub" / ".." / "vbin" / "vsleep", root / "evil.exe");
    fs::create_symlink(root / "sub" / ".." / "vbin", root / "evil");
    fs::create_symlink(root / "deeplink" / ".." / "vbin" / "vsleep", root / "good.exe");
    fs::create_symlink(root / "deeplink" / ".." / "vbin", root / "good");
    const ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + root.string() + ":2");
    const fs::path opened = installOpener();

    EXPECT_FALSE(startProgram("E:\\evil.exe", WindowState::NormalFocus));
    EXPECT_FALSE(runCommand("explorer.exe E:\\evil", WindowState::NormalFocus));

    ASSERT_TRUE(startProgram("E:\\good.exe", WindowState::NormalFocus));
    const auto lines = test::waitForLines(report);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 5u);
    EXPECT_EQ((*lines)[1], "E:\\deep\\vbin") << "the program the link leads to, where it lies";
    EXPECT_EQ((*lines)[3], "vsleep");
    ASSERT_TRUE(runCommand("explorer.exe E:\\good", WindowState::NormalFocus));
    // The opener gets the host folder the link leads to, not the link's own path.
    EXPECT_EQ(test::waitForLines(opened), (std::vector<std::string>{"1", (root / "deep" / "vbin").string()}));
}

TEST(StartupWindowStateTest, ReadsWhatTheStarterAsked) {
    const struct {
        const char* value;
        WindowState state;
    } cases[] = {
        {"0", WindowState::Hidden},         {"2", WindowState::MinimizedFocus},
        {"3", WindowState::MaximizedFocus}, {"6", WindowState::MinimizedNoFocus},
        {"5", WindowState::NormalFocus},    {"garbage", WindowState::NormalFocus},
    };
    for (const auto& c : cases) {
        const ScopedEnv state("QUORVEX_WINDOW_STATE", c.value);
        // An unreadable value such as "garbage" gives NormalFocus, the same state that "5" gives.
        EXPECT_EQ(startupWindowState(), c.state) << c.value;
    }
}

} // namespace
} // namespace qv::sys
