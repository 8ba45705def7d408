#pragma once
// Files of hundreds of megabytes, as a hostile stick carries them: a head, a run
// of one filler byte and a tail. A run of zeros is a hole, which takes no room on
// the disk; any other filler is written out. Standard library only: the platform
// layer's tests share it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace qv::test {

inline constexpr std::uint64_t kMegabyte = 1024 * 1024;

inline void writeHugeFile(const std::filesystem::path& path, std::string_view head, char filler,
                          std::uint64_t fillerSize, std::string_view tail) {
    std::filesystem::create_directories(path.parent_path());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << head;
        if (filler != '\0') {
            const std::string block(kMegabyte, filler);
            for (std::uint64_t left = fillerSize; left > 0;) {
                const std::uint64_t size = left < block.size() ? left : block.size();
                out.write(block.data(), static_cast<std::streamsize>(size));
                left -= size;
            }
        }
    }
    if (filler == '\0') {
        std::filesystem::resize_file(path, head.size() + fillerSize);
    }
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
}

} // namespace qv::test
