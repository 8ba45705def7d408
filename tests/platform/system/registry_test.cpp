#include "platform/system/registry.h"

#include "platform/system/launch.h"
#include "platform/system/paths.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using test::TempDrive;

class RegistryTest : public ::testing::Test {
protected:
    TempDrive drive;
    fs::path home = drive.folder("home");
    ScopedEnv config{"XDG_CONFIG_HOME", (home / "config").string()};
    ScopedEnv data{"XDG_DATA_HOME", (home / "data").string()};
};

// The program named by the Exec key of the autostart entry.
std::string autostartProgram() {
    std::ifstream in(autostartEntryPath());
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Exec=\"") && line.ends_with('"'))
            return line.substr(6, line.size() - 7);
    }
    return {};
}

TEST_F(RegistryTest, RunOnceValuesAreStoredPerUserAndTheRunnerIsRegistered) {
    const std::string command = "cmd /c del \"E:\\\\virus.exe\"";
    ASSERT_TRUE(writeRunOnce("QuorvexDelete10:00:00", command));
    ASSERT_TRUE(
        regWrite(std::string(kRunOnceKey) + "\\QuorvexDelete10:00:05", "cmd /c del \"E:\\a\tb.exe\"\n"));
    ASSERT_TRUE(writeRunOnce("QuorvexDelete10:00:00", command + " "));
    EXPECT_FALSE(regWrite("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\x", "y"));
    EXPECT_FALSE(regWrite(std::string(kRunOnceKey) + "\\sub\\x", "y"));
    EXPECT_FALSE(regWrite(std::string(kRunOnceKey) + "\\", "y"));

    using Values = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(runOnceValues(), (Values{{"QuorvexDelete10:00:00", command + " "},
                                       {"QuorvexDelete10:00:05", "cmd /c del \"E:\\a\tb.exe\"\n"}}));
    EXPECT_EQ(runOnceStorePath(), home / "config" / "quorvex" / "runonce");
    EXPECT_EQ(autostartEntryPath(), home / "config" / "autostart" / "quorvex-runonce.desktop");
    const fs::path runner = autostartProgram();
    EXPECT_EQ(runner.parent_path(), home / "data" / "quorvex");
    EXPECT_TRUE(fs::is_regular_file(runner));
}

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
    ASSERT_TRUE(writeRunOnce("QuorvexDelete1", "cmd /c del \"E:\\\\VIRUS.EXE\""));
    ASSERT_TRUE(writeRunOnce("QuorvexDelete2", "cmd /c del \"E:\\keep.exe\" & other"));
    ASSERT_TRUE(writeRunOnce("QuorvexDelete3", "cmd /c del \"E:\\missing.exe\""));
    ASSERT_TRUE(writeRunOnce("QuorvexDelete4", "cmd /c del \"E:\\other\" & del \"E:\\keep.exe\""));

    const auto result = runLogonCommands();
    EXPECT_EQ(result.deleted, 1);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.refused, 2);
    EXPECT_FALSE(fs::exists(virus));
    EXPECT_TRUE(fs::exists(keep));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(runOnceValues().empty());
    EXPECT_FALSE(fs::exists(autostartEntryPath()));
    EXPECT_EQ(runLogonCommands().deleted, 0);
}

TEST_F(RegistryTest, TheRegisteredRunnerDoesTheWorkAtLogon) {
    const fs::path virus = drive.file("virus.exe", "x");
    ASSERT_TRUE(writeRunOnce("QuorvexDelete10:00:00", "cmd /c del \"E:\\virus.exe\""));
    const auto runner = windowsPath(autostartProgram());
    ASSERT_TRUE(runner);
    ASSERT_TRUE(startProgram(*runner, WindowState::Hidden));
    for (int i = 0; i < 1000 && fs::exists(virus); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fs::exists(virus));
    EXPECT_TRUE(runOnceValues().empty());
}

} // namespace
} // namespace qv::sys
