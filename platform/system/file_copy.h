#pragma once
// What a copy by path and a copy of a file held open share: writing a source held open for reading to a
// Windows path.

#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace qv::sys {

// Copies the regular file held open by `source` (of that status and DOS attributes) to a Windows path: fails
// when the target exists and replace is false, or is the source itself, read-only or no regular file.
bool copyOpenFile(int source, const struct stat& sourceInfo, std::optional<int> sourceAttributes,
                  std::string_view to, bool replace);

} // namespace qv::sys
