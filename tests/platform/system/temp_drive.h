#pragma once

#include "tests/support/scoped_env.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::sys::test {

// A fresh temporary folder mapped as drive E: (removable), with C: as the host's root; the previous
// drive table comes back when it goes.
class TempDrive {
public:
    TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;
    ~TempDrive();

    const std::filesystem::path& root() const { return root_; }

    // Creates a file (and its folders) below the root with the given bytes.
    std::filesystem::path file(const std::filesystem::path& relative, std::string_view content = {}) const;
    std::filesystem::path folder(const std::filesystem::path& relative) const;

    static std::string read(const std::filesystem::path& host);

private:
    std::filesystem::path root_;
    std::optional<qv::test::ScopedEnv> drives_;
};

} // namespace qv::sys::test
