#pragma once
// A temporary folder mapped as the removable drive E: (the only drive) for the
// life of a fuzz target's process, with a folder beside it that nothing on the
// drive may reach. Standard library and POSIX only, so the targets link nothing
// but the code they check. No drive C: and no drive of the current folder: a
// path text that is not on E: names nothing, so no input can touch the host.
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

    // The folder holding the drive's folder and the outside folder.
    const std::filesystem::path& base() const { return base_; }
    // The host folder behind E:.
    std::filesystem::path host() const { return base_ / "drive"; }
    // Beside the drive: holds "secret" (whose bytes are kOutsideBytes) and "inner/secret".
    std::filesystem::path outside() const { return base_ / "outside"; }

    // Replaces the file of that host name in the drive's root with the bytes; gives its Windows path.
    std::string writeRootFile(std::string_view name, std::string_view bytes) const;

    // An empty drive, and the outside folder as it was made, nothing else beside them.
    void clear() const;

    static constexpr std::string_view kOutsideBytes = "OUTSIDE THE DRIVE";

private:
    std::filesystem::path base_;
};

// The input as text.
inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace qv::fuzz
