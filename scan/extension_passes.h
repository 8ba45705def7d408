#pragma once
// The six listings the walk makes of every folder, one per candidate extension,
// in the order it makes them.
#include <array>
#include <cstdint>
#include <string_view>

namespace qv {

struct ExtensionPass {
    std::string_view pattern;
    std::string_view extension;
    // Skipped besides the program's own file; empty for none.
    std::string_view skippedName;
    // A file is a sample candidate when this bound < size < kSampleUpperBound.
    std::int64_t sampleLowerBound;
    // Whether the name-and-size rules judge what the signatures do not know.
    bool nameRules;
};

inline constexpr std::array<ExtensionPass, 6> kExtensionPasses = {{
    {"*.exe", ".exe", "", 20480, true},
    {"*.com", ".com", "NTDETECT.COM", 20480, true},
    {"*.cmd", ".cmd", "", 20480, true},
    {"*.bat", ".bat", "", 10240, true},
    {"*.scr", ".scr", "", 10240, true},
    {"*.vbs", ".vbs", "", 0, false},
}};

// Only files of 1 to kDigestLimit - 1 bytes are digested and judged.
inline constexpr std::int64_t kDigestLimit = 174080;
inline constexpr std::int64_t kSampleUpperBound = 122880;

} // namespace qv
