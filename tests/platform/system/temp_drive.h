#pragma once

#include <filesystem>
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
    std::string previousDrives_;
    bool hadDrives_ = false;
};

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

private:
    std::string name_;
    std::string previous_;
    bool hadPrevious_ = false;
};

} // namespace qv::sys::test
