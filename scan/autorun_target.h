#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

namespace sys {
class FileReader;
} // namespace sys

// The most of an autorun.inf in which a check begins a line: far more than any
// real one holds, and read in a moment from the slowest stick.
inline constexpr std::int64_t kAutorunReadLimit = 1024 * 1024;

// Reads an autorun.inf from its start up to its first line that begins with
// "open" or "shellopen=" (in any case) and gives that line's target text, in the
// file's ANSI bytes up to a NUL; nothing when the file ends first. The file ends
// at the first line that begins past kAutorunReadLimit bytes; a line begun
// before is read to its end (or the line bound), so that no file, however large
// or however cut into lines, holds a check longer than those bytes and one line
// take to read, and no line is cut short by the limit. The boot check and the
// WARDSWEEP watch read the file the same way.
std::optional<std::string> autorunTarget(sys::FileReader& reader);

} // namespace qv
