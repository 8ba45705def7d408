/*
 * Tests for a per-user store of RunOnce values and the runner that carries them out at logon.
 * `writeRunOnce` and `regWrite` store name/value pairs in a file under the XDG config folder, and
 * registration places the runner under the XDG data folder, named by an autostart entry.
 * `deleteCommandPath` accepts only one strict delete-command form. `runLogonCommands` acts on each
 * stored value, then clears the store and the autostart entry. The fixture points both XDG
 * variables into a fresh `TempDrive` and hands over the runner bytes, so each test starts from an
 * empty store.
 */
#include "platform/system/registry.h"

#include "apps/qvrunonce/logon_runner_bytes.h"
#include "platform/system/launch.h"
#include "platform/system/logon_runner.h"
#include "platform/system/paths.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <thread>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using test::TempDrive;

// Reads the whole file as raw bytes; a missing file gives an empty string, since the stream yields
// nothing.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Turns the runner's byte span into a string so it can be compared directly with `contentOf`.
std::string runnerBytes() {
    const auto bytes = qv::logonRunnerBytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Members are initialized in declaration order: `drive` comes first so `home` can be made inside
// it, and the XDG variables then point under `home`.
class RegistryTest : public ::testing::Test {
protected:
    // The runner the scanner builds hand over at start.
    RegistryTest() { setLogonRunner(qv::logonRunnerBytes()); }

    TempDrive drive;
    fs::path home = drive.folder("home");
    ScopedEnv config{"XDG_CONFIG_HOME", (home / "config").string()};
    ScopedEnv data{"XDG_DATA_HOME", (home / "data").string()};
};

// The program named by the Exec key of the autostart entry.
std::string autostartProgram() {
    // A missing entry file, or one without a quoted Exec line, gives an empty string.
    std::ifstream in(autostartEntryPath());
    for (std::string line; std::getline(in, line);) {
        // For the line Exec="/a/b" (11 characters), substr(6, 4) yields /a/b, which drops the
        // six-character prefix and the closing quote.
        if (line.starts_with("Exec=\"") && line.ends_with('"'))
            return line.substr(6, line.size() - 7);
    }
    return {};
}

TEST_F(RegistryTest, RunOnceValuesAreStoredPerUserAndTheRunnerIsRegistered) {
    const std::string command = "cmd /c del \"E:\\\\virus.exe\"";
    // Writing this name again at 146 replaces its value instead of adding a second one, as the
    // expected list at 152 shows.
    ASSERT_TRUE(writeRunOnce("QuorvexDelete10:00:00", command));
    ASSERT_TRUE(
        regWrite(std::string(kRunOnceKey) + "\\QuorvexDelete10:00:05", "cmd /c del \"E:\\a\tb.exe\"\n"));
    ASSERT_TRUE(writeRunOnce("QuorvexDelete10:00:00", command + " "));
    // `regWrite` accepts only a direct value of `kRunOnceKey`: another key, a subkey and an empty
    // value name are each refused.
    EXPECT_FALSE(regWrite("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\x", "y"));
    EXPECT_FALSE(regWrite(std::string(kRunOnceKey) + "\\sub\\x", "y"));
    EXPECT_FALSE(regWrite(std::string(kRunOnceKey) + "\\", "y"));

    using Values = std::vector<std::pair<std::string, std::string>>;
    // The doubled backslash, tab and newline come back byte for byte, so values are stored without
    // any escaping loss.
    EXPECT_EQ(runOnceValues(), (Values{{"QuorvexDelete10:00:00", command + " "},
                                       {"QuorvexDelete10:00:05", "cmd /c del \"E:\\a\tb.exe\"\n"}}));
    EXPECT_EQ(runOnceStorePath(), home / "config" / "quorvex" / "runonce");
    EXPECT_EQ(autostartEntryPath(), home / "config" / "autostart" / "quorvex-runonce.desktop");
    const fs::path runner = autostartProgram();
    EXPECT_EQ(runner, home / "data" / "quorvex" / "qvrunonce.exe");
    EXPECT_EQ(contentOf(runner), runnerBytes());
    EXPECT_EQ(fs::status(runner).permissions(), static_cast<fs::perms>(0755));
}

// Whatever lies in the runner's place, every registration leaves exactly the
// bytes handed over, executable, written whole; a runner that is already right
// is left as it is.
TEST_F(RegistryTest, EveryRegistrationLeavesExactlyTheRunnerHandedOver) {
    // Each case lays something different in the runner's place; an unchanged inode afterwards
    // shows the file was kept, not rewritten.
    const fs::path runner = home / "data" / "quorvex" / "qvrunonce.exe";
    const fs::path elsewhere = drive.file("elsewhere", "not to be written through");
    std::string changedByte = runnerBytes();
    // Flipping the low bit of the middle byte keeps the length and changes the content, so only a
    // byte comparison can tell the difference.
    changedByte[changedByte.size() / 2] ^= 1;
    const struct {
        const char* what;
        std::function<void()> lay;
        bool keepsTheFile;
    } cases[] = {
        {"missing", [] {}, false},
        {"an older runner", [&] { std::ofstream(runner, std::ios::binary) << "#!/bin/sh\nexit 0\n"; }, false},
        {"one byte changed", [&] { std::ofstream(runner, std::ios::binary) << changedByte; }, false},
        {"longer", [&] { std::ofstream(runner, std::ios::binary) << runnerBytes() << "x"; }, false},
        {"not executable",
         [&] {
             std::ofstream(runner, std::ios::binary) << runnerBytes();
             fs::permissions(runner, static_cast<fs::perms>(0644));
         },
         false},
        {"a link", [&] { fs::create_symlink(elsewhere, runner); }, false},
        {"the same runner",
         [&] {
             std::ofstream(runner, std::ios::binary) << runnerBytes();
             fs::permissions(runner, static_cast<fs::perms>(0755));
         },
         true},
    };
    for (const auto& c : cases) {
        // `fs::remove` deletes a link left by the previous case, not the file it points to.
        fs::remove(runner);
        fs::create_directories(runner.parent_path());
        c.lay();
        struct stat before {};
        // `lstat` records the link itself rather than its target, so the inode check compares like
        // with like.
        const bool existed = ::lstat(runner.c_str(), &before) == 0;
        ASSERT_TRUE(writeRunOnce("QuorvexDelete10:00:00", "cmd /c del \"E:\\virus.exe\"")) << c.what;
        EXPECT_EQ(contentOf(runner), runnerBytes()) << c.what;
        EXPECT_EQ(fs::symlink_status(runner).permissions(), static_cast<fs::perms>(0755)) << c.what;
        struct stat after {};
        ASSERT_EQ(::lstat(runner.c_str(), &after), 0) << c.what;
        // In the missing case `existed` is false, so the expression is false as well and matches
        // `keepsTheFile`.
        EXPECT_EQ(existed && after.st_ino == before.st_ino, c.keepsTheFile) << c.what;
    }
    EXPECT_EQ(contentOf(elsewhere), "not to be written through");
}

// A program that hands over no runner uses the one already in place, and
// without one registers nothing to run.
TEST_F(RegistryTest, WithoutARunnerHandedOverTheOneInPlaceServes) {
    setLogonRunner({});
    // With no bytes handed over and none in place, registration fails, yet the value is still
    // stored.
    EXPECT_FALSE(writeRunOnce("QuorvexDelete10:00:00", "cmd /c del \"E:\\virus.exe\""));
    EXPECT_FALSE(fs::exists(autostartEntryPath()));
    EXPECT_EQ(runOnceValues().size(), 1u) << "the value itself is stored";
    setLogonRunner(qv::logonRunnerBytes());
    ASSERT_TRUE(writeRunOnce("QuorvexDelete10:00:00", "cmd /c del \"E:\\virus.exe\""));
    setLogonRunner({});
    // This succeeds without bytes because the runner written at 217 is already in place.
    EXPECT_TRUE(writeRunOnce("QuorvexDelete10:00:05", "cmd /c del \"E:\\virus.exe\""));
    EXPECT_EQ(autostartProgram(), logonRunnerPath());
}

// Only cmd /c del with one quoted absolute drive path and nothing after it is accepted.
// Backslashes inside the quotes are returned as written, and an ampersand inside the quotes is
// allowed. Trailing text, a trailing space, no quotes, wildcards, a relative or empty path,
// another command, upper case and a newline are all refused.
TEST(DeleteCommandTest, OnlyTheFormTheSystemWritesIsUnderstood) {
    const struct {
        const char* command;
        std::optional<std::string> path;
    } cases[] = {
        {"cmd /c del \"E:\\virus.exe\"", "E:\\virus.exe"},
        {"cmd /c del \"E:\\\\virus.exe\"", "E:\\\\virus.exe"},
        {"cmd /c del \"C:\\Program Files\\a & b.exe\"", "C:\\Program Files\\a & b.exe"},
        {"cmd /c del \"x\" & other", std::nullopt},
        {"cmd /c del \"E:\\a.exe\" & del \"E:\\b.exe\"", std::nullopt},
        {"cmd /c del \"E:\\virus.exe\" ", std::nullopt},
        {"cmd /c del E:\\virus.exe", std::nullopt},
        {"cmd /c del \"E:\\*.exe\"", std::nullopt},
        {"cmd /c del \"E:\\virus?.exe\"", std::nullopt},
        {"cmd /c del \"relative.exe\"", std::nullopt},
        {"cmd /c del \"\"", std::nullopt},
        {"cmd /c rd \"E:\\x\"", std::nullopt},
        {"CMD /C DEL \"E:\\x\"", std::nullopt},
        {"cmd /c del \"E:\\a\nb\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deleteCommandPath(c.command), c.path) << c.command;
}

TEST_F(RegistryTest, LogonRunnerDeletesExactlyTheQuotedPathsOnceAndRefusesTheRest) {
    const fs::path virus = drive.file("virus.exe", "x");
    const fs::path other = drive.file("other", "x");
    const fs::path keep = drive.file("keep.exe", "x");
    // The doubled backslash and the upper-case name still reach virus.exe, since the file is gone
    // afterwards.
    ASSERT_TRUE(writeRunOnce("QuorvexDelete1", "cmd /c del \"E:\\\\VIRUS.EXE\""));
    ASSERT_TRUE(writeRunOnce("QuorvexDelete2", "cmd /c del \"E:\\keep.exe\" & other"));
    ASSERT_TRUE(writeRunOnce("QuorvexDelete3", "cmd /c del \"E:\\missing.exe\""));
    ASSERT_TRUE(writeRunOnce("QuorvexDelete4", "cmd /c del \"E:\\other\" & del \"E:\\keep.exe\""));

    // Two values are refused (trailing text at 253 and 255), the missing file at 254 counts as
    // failed, and one value deletes a file.
    const auto result = runLogonCommands();
    EXPECT_EQ(result.deleted, 1);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.refused, 2);
    EXPECT_FALSE(fs::exists(virus));
    EXPECT_TRUE(fs::exists(keep));
    EXPECT_TRUE(fs::exists(other));
    // Refused and failed values are cleared too, so a second run at 266 finds nothing to do.
    EXPECT_TRUE(runOnceValues().empty());
    EXPECT_FALSE(fs::exists(autostartEntryPath()));
    EXPECT_EQ(runLogonCommands().deleted, 0);
}

TEST_F(RegistryTest, TheRegisteredRunnerDoesTheWorkAtLogon) {
    const fs::path virus = drive.file("virus.exe", "x");
    ASSERT_TRUE(writeRunOnce("QuorvexDelete10:00:00", "cmd /c del \"E:\\virus.exe\""));
    // The runner lies under `home`, inside the drive, so it maps back to a drive path that
    // `startProgram` can take.
    const auto runner = windowsPath(autostartProgram());
    ASSERT_TRUE(runner);
    ASSERT_TRUE(startProgram(*runner, WindowState::Hidden));
    // Polls every 10 ms, for at most 10 seconds in total, until the runner has deleted the file.
    for (int i = 0; i < 1000 && fs::exists(virus); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fs::exists(virus));
    EXPECT_TRUE(runOnceValues().empty());
}

} // namespace
} // namespace qv::sys
