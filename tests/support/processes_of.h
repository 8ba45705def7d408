#pragma once
// The processes that run one program file, for tests that start a program the
// way the programs start each other, without a handle to end it by.
#include "platform/system/processes.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace qv::test {

// Ends, when it goes, every process that runs the given program file.
class ProcessesOf {
public:
    explicit ProcessesOf(std::filesystem::path program) : program_(std::move(program)) {}
    ProcessesOf(const ProcessesOf&) = delete;
    ProcessesOf& operator=(const ProcessesOf&) = delete;
    ~ProcessesOf() {
        for (const sys::ProcessEntry& process : sys::processSnapshot()) {
            if (sys::runsFile(process, program_)) {
                sys::terminateProcess(process.pid);
            }
        }
    }
    bool running() const {
        const auto processes = sys::processSnapshot();
        return std::any_of(processes.begin(), processes.end(), [&](const sys::ProcessEntry& process) {
            return sys::runsFile(process, program_);
        });
    }

private:
    std::filesystem::path program_;
};

} // namespace qv::test
