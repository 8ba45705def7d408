#pragma once
// The processes that run one program file, for tests that start a program the
// way the programs start each other, without a handle to end it by.
#include "platform/system/processes.h"

#include <filesystem>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace qv::test {

// The file a host path leads to now.
inline std::optional<sys::FileIdentity> hostFileIdentity(const std::filesystem::path& host) {
    struct stat info {};
    return ::stat(host.c_str(), &info) == 0 ? std::optional(sys::identityOf(info)) : std::nullopt;
}

// Ends, when it goes, every process that runs the given program file.
class ProcessesOf {
public:
    explicit ProcessesOf(std::filesystem::path program) : program_(std::move(program)) {}
    ProcessesOf(const ProcessesOf&) = delete;
    ProcessesOf& operator=(const ProcessesOf&) = delete;
    ~ProcessesOf() {
        if (const auto file = hostFileIdentity(program_)) {
            for (const sys::RunningProcess& process : sys::processesRunning(*file)) {
                process.terminate();
            }
        }
    }
    bool running() const {
        const auto file = hostFileIdentity(program_);
        return file && sys::anyProcessRuns(*file);
    }

private:
    std::filesystem::path program_;
};

} // namespace qv::test
