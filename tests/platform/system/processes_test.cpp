#include "platform/system/processes.h"

#include "platform/system/launch.h"
#include "tests/platform/system/child_process.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using test::TempDrive;

bool running(std::uint32_t pid) {
    const auto snapshot = processSnapshot();
    return std::any_of(snapshot.begin(), snapshot.end(), [&](const ProcessEntry& p) { return p.pid == pid; });
}

TEST(ProcessesTest, SnapshotNamesProgramsAndTerminationEndsThem) {
    TempDrive drive;
    const fs::path program = drive.root() / "svchost.exe";
    test::installChild(program);
    const fs::path report = drive.root() / "report.txt";
    const ScopedEnv out("QV_TEST_CHILD_OUT", report.string());
    const ScopedEnv wait("QV_TEST_CHILD_WAIT", "1");
    ASSERT_TRUE(startProgram("E:\\svchost.exe", WindowState::Hidden));
    const auto lines = test::waitForLines(report);
    ASSERT_TRUE(lines && lines->size() == 5);
    const auto pid = static_cast<std::uint32_t>(std::stoul((*lines)[4]));

    const auto snapshot = processSnapshot();
    const auto child =
        std::find_if(snapshot.begin(), snapshot.end(), [&](const ProcessEntry& p) { return p.pid == pid; });
    ASSERT_NE(child, snapshot.end());
    EXPECT_EQ(child->exeFile, "svchost.exe");
    EXPECT_EQ(child->exePath, program);
    const auto self = std::find_if(snapshot.begin(), snapshot.end(), [](const ProcessEntry& p) {
        return p.pid == static_cast<std::uint32_t>(::getpid());
    });
    ASSERT_NE(self, snapshot.end());
    EXPECT_EQ(self->exeFile, "qv_system_tests");

    // The process runs its file; once that file is deleted and another put at its path, it runs the new
    // file no longer.
    EXPECT_TRUE(runsFile(*child, program));
    EXPECT_FALSE(runsFile(*self, program));
    struct stat programInfo {};
    ASSERT_EQ(::stat(program.c_str(), &programInfo), 0);
    EXPECT_TRUE(anyProcessRuns({programInfo.st_dev, programInfo.st_ino}));
    fs::remove(program);
    drive.file("svchost.exe", "another program");
    const auto later = processSnapshot();
    const auto replaced =
        std::find_if(later.begin(), later.end(), [&](const ProcessEntry& p) { return p.pid == pid; });
    ASSERT_NE(replaced, later.end());
    EXPECT_EQ(replaced->exePath, program);
    EXPECT_FALSE(runsFile(*replaced, program));
    struct stat otherInfo {};
    ASSERT_EQ(::stat(program.c_str(), &otherInfo), 0);
    EXPECT_FALSE(anyProcessRuns({otherInfo.st_dev, otherInfo.st_ino}));

    // Numbers that would reach process groups or init are ignored, and so are the program's own process and
    // a process that is gone.
    EXPECT_EQ(self->pid, ownProcessId());
    terminateProcess(ownProcessId());
    terminateProcess(0);
    terminateProcess(1);
    terminateProcess(UINT32_MAX);
    terminateProcess(static_cast<std::uint32_t>(INT_MAX));
    terminateProcess(pid);
    for (int i = 0; i < 500 && running(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(running(pid));
}

} // namespace
} // namespace qv::sys
