#pragma once
// A temporary folder mapped as the removable drive E: for the life of a fuzz
// target's process, with C: as the host's root. Standard library and POSIX
// only, so the targets link nothing but the code they check.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qv::fuzz {

class FuzzDrive {
public:
    FuzzDrive();
    FuzzDrive(const FuzzDrive&) = delete;
    FuzzDrive& operator=(const FuzzDrive&) = delete;
    ~FuzzDrive();

    // The host folder behind E:.
    const std::filesystem::path& host() const { return host_; }

    // Replaces the file of that host name in the drive's root with the bytes; gives its Windows path.
    std::string writeRootFile(std::string_view name, std::string_view bytes) const;

    // Empties the drive's folder.
    void clear() const;

private:
    std::filesystem::path host_;
};

// The input as text.
inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace qv::fuzz
