#include "platform/system/processes.h"

#include "platform/system/launch.h"
#include "tests/platform/system/child_process.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using test::TempDrive;

std::optional<FileIdentity> identityOfPath(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? std::optional(identityOf(info)) : std::nullopt;
}

bool running(std::uint32_t pid) {
    return fs::exists("/proc/" + std::to_string(pid));
}

TEST(ProcessesTest, TheProcessesOfAFileAreFoundByItAndEndedThroughTheirHandles) {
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

    // The child runs the file, and the test's own process does not.
    const auto file = identityOfPath(program);
    ASSERT_TRUE(file);
    EXPECT_TRUE(anyProcessRuns(*file));
    const auto found = processesRunning(*file);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].pid(), pid);
    EXPECT_TRUE(found[0].stillRunsFile());

    // Once that file is deleted and another put at its path, the child runs the new file no longer.
    fs::remove(program);
    drive.file("svchost.exe", "another program");
    EXPECT_FALSE(anyProcessRuns(*identityOfPath(program)));
    EXPECT_TRUE(processesRunning(*identityOfPath(program)).empty());

    // Ended through the handle held since it was found, which still runs the file it was found running,
    // deleted since.
    EXPECT_TRUE(found[0].terminate());
    for (int i = 0; i < 500 && running(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(running(pid));
    EXPECT_FALSE(found[0].stillRunsFile());
    EXPECT_FALSE(found[0].terminate());
}

TEST(ProcessesTest, TheProgramsOwnProcessIsNeverEnded) {
    const auto own = identityOfPath("/proc/self/exe");
    ASSERT_TRUE(own);
    const auto running = processesRunning(*own);
    const auto self = std::find_if(running.begin(), running.end(),
                                   [](const RunningProcess& p) { return p.pid() == ownProcessId(); });
    ASSERT_NE(self, running.end());
    EXPECT_TRUE(self->stillRunsFile());
    EXPECT_FALSE(self->terminate());
}

} // namespace
} // namespace qv::sys
