#include "platform/system/processes.h"

#include "platform/system/launch.h"
#include "tests/platform/system/child_process.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const auto file = identityOfPath(program);
    ASSERT_TRUE(file);
    EXPECT_TRUE(runsFile(*child, *file));
    EXPECT_FALSE(runsFile(*self, *file));
    EXPECT_TRUE(anyProcessRuns(*file));
    {
        const FileDescriptor held(::open(program.c_str(), O_PATH | O_CLOEXEC));
        EXPECT_TRUE(anyProcessRunsHeldFile(held.get()));
    }
    const auto found = processesRunning(*file);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].pid(), pid);
    EXPECT_TRUE(found[0].stillRunsFile());
    fs::remove(program);
    drive.file("svchost.exe", "another program");
    const auto later = processSnapshot();
    const auto replaced =
        std::find_if(later.begin(), later.end(), [&](const ProcessEntry& p) { return p.pid == pid; });
    ASSERT_NE(replaced, later.end());
    EXPECT_EQ(replaced->exePath, program);
    EXPECT_FALSE(runsFile(*replaced, *identityOfPath(program)));
    EXPECT_FALSE(anyProcessRuns(*identityOfPath(program)));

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
