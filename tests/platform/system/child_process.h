#pragma once

#include "tests/support/program_copy.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qv::sys::test {

// Copies the test's child program onto a drive folder.
inline void installChild(const std::filesystem::path& target) {
    qv::test::copyProgram(QV_TEST_CHILD, target);
}

// The lines of a file once it appears, waiting up to ten seconds.
inline std::optional<std::vector<std::string>> waitForLines(const std::filesystem::path& file) {
    for (int i = 0; i < 1000; ++i) {
        if (std::filesystem::exists(file)) {
            std::ifstream in(file);
            std::vector<std::string> lines;
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            return lines;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

} // namespace qv::sys::test
