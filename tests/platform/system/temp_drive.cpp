#include "tests/platform/system/temp_drive.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qv::sys::test {

TempDrive::TempDrive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvsys-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    root_ = pattern;
    if (const char* previous = std::getenv("QUORVEX_DRIVES")) {
        hadDrives_ = true;
        previousDrives_ = previous;
    }
    ::setenv("QUORVEX_DRIVES", ("C=/:3;E=" + root_.string() + ":2").c_str(), 1);
}

TempDrive::~TempDrive() {
    std::error_code error;
    // Read-only folders left by a test must not keep their content.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(root_, error);
    if (hadDrives_)
        ::setenv("QUORVEX_DRIVES", previousDrives_.c_str(), 1);
    else
        ::unsetenv("QUORVEX_DRIVES");
}

std::filesystem::path TempDrive::file(const std::filesystem::path& relative, std::string_view content) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::filesystem::path TempDrive::folder(const std::filesystem::path& relative) const {
    std::filesystem::create_directories(root_ / relative);
    return root_ / relative;
}

std::string TempDrive::read(const std::filesystem::path& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* previous = std::getenv(name_.c_str())) {
        hadPrevious_ = true;
        previous_ = previous;
    }
    ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (hadPrevious_)
        ::setenv(name_.c_str(), previous_.c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

} // namespace qv::sys::test
