#pragma once
// How much memory a piece of work needs at its peak. A process's peak (VmHWM) is
// its own for its whole life, so the test is run again, alone, in a fresh process
// of this test program: there the work marks its start with a PeakMeter and
// reports how far the peak rose above what the process held then. Standard
// library, POSIX and GoogleTest only: the platform layer's tests share it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qv::test {

inline constexpr const char* kPeakReportVariable = "QV_TEST_PEAK_REPORT";

// Whether this process is the fresh one that measures the current test.
inline bool measuringAlone() {
    return std::getenv(kPeakReportVariable) != nullptr;
}

// A figure of /proc/self/status, in bytes.
inline std::int64_t processStatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

// In the measuring process: the peak is set back to what the process holds now
// (where the kernel allows it; otherwise the peak of the set-up counts too, which
// only makes the figure larger), and report() writes how far it rose since.
class PeakMeter {
public:
    PeakMeter() {
        if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear);
            std::fclose(clear);
        }
        start_ = processStatusBytes("VmRSS");
    }

    void report() const {
        std::ofstream out(std::getenv(kPeakReportVariable));
        out << processStatusBytes("VmHWM") - start_ << '\n';
    }

private:
    std::int64_t start_ = 0;
};

// What running the current test again, alone, in a fresh process gave.
struct AloneRun {
    bool passed = false;
    std::optional<std::int64_t> peakGrowth;
};

// Runs the current test again, alone, in a fresh process of this program.
inline AloneRun runThisTestAlone() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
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
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::vector<char*> argv = {program.data(), const_cast<char*>(filter.c_str()), nullptr};

    AloneRun run;
    pid_t child = 0;
    int status = 0;
    run.passed = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0 &&
                 ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream report(reportName);
    if (std::int64_t bytes = 0; report >> bytes) {
        run.peakGrowth = bytes;
    }
    std::remove(reportName.c_str());
    return run;
}

// Runs the current test again, alone, in a fresh process, and checks that it
// passed there and that its peak memory grew by less than the bound.
inline void expectAlonePassesWithPeakBelow(std::int64_t bound) {
    const AloneRun run = runThisTestAlone();
    EXPECT_TRUE(run.passed) << "the test failed in a process of its own (its output is above)";
    ASSERT_TRUE(run.peakGrowth) << "the test reported no peak";
    EXPECT_LT(*run.peakGrowth, bound) << "peak memory grew by " << *run.peakGrowth / (1024 * 1024) << " MiB";
}

} // namespace qv::test
