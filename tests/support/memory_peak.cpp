/*
 * Measures how far the peak memory of a test's work rises above what the process held when the
 * work began. The test's own process calls measuredInAFreshProcess, which starts this program
 * again from /proc/self/exe, filtered to the current test, with an environment variable that names
 * a temporary file. That child sees the variable, gets false, does its work under a
 * MemoryPeakWatch and writes growth() to the file through report(); the parent then checks the
 * child's exit status and the figure against the bound. beginWatch and peakSinceWatch come in two
 * builds with one contract: the first returns the current level and sets the peak back to it, the
 * second returns the peak since.
 */
#include "tests/support/memory_peak.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

namespace qv::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)

// Blocks freed before the hooks were installed take the count below zero,
// which does not matter: only its rise from the start of a watch is read.
std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

// Adds the block to the live count and lifts the peak to the new total. A failed
// compare_exchange_weak reloads peak, so the loop ends once this thread wins or another has stored
// a peak at least as high: live 100 plus 50 gives 150, and a peak of 120 becomes 150.
void countAllocation(const volatile void*, std::size_t size) {
    const std::int64_t now =
        liveBytes.fetch_add(std::int64_t(size), std::memory_order_relaxed) + std::int64_t(size);
    std::int64_t peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

// The free hook carries no size, so the sanitizer is asked how large the block was.
void countRelease(const volatile void* pointer) {
    liveBytes.fetch_sub(std::int64_t(__sanitizer_get_allocated_size(pointer)), std::memory_order_relaxed);
}

std::int64_t beginWatch() {
    // The static installs the hooks once per process, and every later watch reuses that result, so
    // a failed install throws on each watch.
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(countAllocation, countRelease) != 0;
    if (!installed) {
        throw std::runtime_error("the sanitizer's allocation hooks cannot be installed");
    }
    const std::int64_t now = liveBytes.load();
    // From here on, heap held before the watch cancels out and only the rise after it counts.
    peakBytes.store(now);
    return now;
}

std::int64_t peakSinceWatch() {
    return peakBytes.load();
}

#else

// A figure in kB from /proc/self/status, in bytes.
std::int64_t statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // A line reads like "VmHWM:    2048 kB"; stoll skips the spaces and stops at " kB", giving
        // 2048 * 1024 = 2097152 bytes.
        if (line.starts_with(field + ":")) {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    throw std::runtime_error("/proc/self/status has no " + field);
}

std::int64_t beginWatch() {
    // "5" sets the peak back to what is resident now.
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5" << std::flush;
    // A failed write leaves the stream bad, and the watch throws rather than read a VmHWM that
    // still holds the peak from before it.
    if (!reset) {
        throw std::runtime_error("the peak of resident memory cannot be reset (/proc/self/clear_refs)");
    }
    return statusBytes("VmRSS");
}

std::int64_t peakSinceWatch() {
    return statusBytes("VmHWM");
}

#endif

// Names the file the fresh process reports its peak to; set only there.
constexpr const char* kPeakReportVariable = "QV_TEST_PEAK_REPORT";

// What running the current test again, alone, in a fresh process gave.
struct FreshRun {
    bool passed = false;
    std::optional<std::int64_t> peakGrowth;
};

FreshRun runThisTestInAFreshProcess() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    // mkstemp fills in the XXXXXX within the string's own buffer; the file is closed at once and
    // both processes open it again by name.
    std::string reportName = (std::filesystem::temp_directory_path() / "qv-peak-XXXXXX").string();
    const int reportFile = ::mkstemp(reportName.data());
    if (reportFile < 0) {
        return {};
    }
    ::close(reportFile);

    std::vector<std::string> environment = {std::string(kPeakReportVariable) + "=" + reportName};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    // These pointers lead into the strings of environment, which must outlive the spawn.
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::vector<char*> argv = {program.data(), const_cast<char*>(filter.c_str()), nullptr};

    FreshRun run;
    pid_t child = 0;
    int status = 0;
    // Passed only when the spawn succeeds, waitpid reaps that child, and it exited normally with
    // status 0; a child killed by a signal counts as failed.
    run.passed = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0 &&
                 ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream report(reportName);
    // A child that never reached report() leaves the file empty, so peakGrowth stays unset.
    if (std::int64_t bytes = 0; report >> bytes) {
        run.peakGrowth = bytes;
    }
    std::remove(reportName.c_str());
    return run;
}

} // namespace

bool measuredInAFreshProcess(std::int64_t peakBound) {
    // Set only in the child, which returns false here and goes on to do the work.
    if (std::getenv(kPeakReportVariable) != nullptr) {
        return false;
    }
    const FreshRun run = runThisTestInAFreshProcess();
    EXPECT_TRUE(run.passed) << "the test failed in a process of its own (its output is above)";
    if (!run.peakGrowth) {
        ADD_FAILURE() << "the test reported no peak";
        // Still true, so that the test ends in its own process rather than run its work there.
        return true;
    }
    ::testing::Test::RecordProperty("peak_growth_kib", std::to_string(*run.peakGrowth / 1024));
    EXPECT_LT(*run.peakGrowth, peakBound)
        << "peak memory grew by " << *run.peakGrowth / (1024 * 1024) << " MiB";
    return true;
}

// beginWatch also resets the peak, so the watch is built just before the work it measures.
MemoryPeakWatch::MemoryPeakWatch() : atStart_(beginWatch()) {}

std::int64_t MemoryPeakWatch::growth() const {
    // Began at 40 MiB with a peak of 70 MiB since: growth is 30 MiB.
    return peakSinceWatch() - atStart_;
}

void MemoryPeakWatch::report() const {
    const char* reportName = std::getenv(kPeakReportVariable);
    if (reportName == nullptr) {
        ADD_FAILURE() << "a peak is measured only in a fresh process (measuredInAFreshProcess)";
        return;
    }
    // The temporary stream writes the figure over the file and closes at the end of this
    // statement.
    std::ofstream(reportName) << growth() << '\n';
}

} // namespace qv::test
