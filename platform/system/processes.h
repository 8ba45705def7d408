#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv::sys {

struct ProcessEntry {
    std::uint32_t pid;
    std::string exeFile;           // the executable's file name, as szExeFile gives it
    std::filesystem::path exePath; // host path of the executable; empty when it cannot be read
};

// The running processes.
std::vector<ProcessEntry> processSnapshot();

// Ends a process at once (a hard kill). Failures are silent; process numbers 0 and 1 are never touched.
void terminateProcess(std::uint32_t pid);

} // namespace qv::sys
