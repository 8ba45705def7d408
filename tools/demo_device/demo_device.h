#pragma once
// The demo device: what a USB stick carries after a typical autorun.inf
// infection, laid out in a fresh folder, with the scanner in its root.
#include <filesystem>
#include <string>

namespace qv::demo {

struct DemoDevice {
    // The language the stick's language file selects.
    std::string language = "spanish";
    // The scanner's program file to put in the root as quorvex.exe; none when
    // empty.
    std::filesystem::path program;
};

// Lays the device out in `root`, which must be missing or empty. Throws
// std::runtime_error with the reason when a file cannot be made.
void layOut(const std::filesystem::path& root, const DemoDevice& device);

} // namespace qv::demo
