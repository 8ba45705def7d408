#include "tests/platform/system/temp_drive.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qv::sys::test {

TempDrive::TempDrive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvsys-XXXXXX").string();
    // `mkdtemp` replaces XXXXXX in place, which is why the call needs a writable buffer.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    root_ = pattern;
    drives_.emplace("QUORVEX_DRIVES", "C=/:3;E=" + root_.string() + ":2");
}

TempDrive::~TempDrive() {
    // Every filesystem call here reports through `error` instead of throwing, so destruction
    // cannot throw.
    std::error_code error;
    // Read-only folders left by a test must not keep their content.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(root_, error);
}

// Creates any missing parent folders and overwrites an existing file, then returns the host path.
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

// A missing or unreadable file gives an empty string.
std::string TempDrive::read(const std::filesystem::path& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace qv::sys::test
