#pragma once
#include <optional>
#include <string>

namespace qv {

namespace sys {
class FileReader;
} // namespace sys

// Reads an autorun.inf up to its first line that begins with "open" or
// "shellopen=" (in any case) and gives that line's target text, in the file's
// ANSI bytes up to a NUL; nothing when the file ends first. The boot check and the
// WARDSWEEP watch read the file the same way.
std::optional<std::string> autorunTarget(sys::FileReader& reader);

} // namespace qv
