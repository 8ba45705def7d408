#pragma once
// The DOS attributes of files and folders (read-only, hidden, system, directory, archive): the real ones
// on FAT media, elsewhere read-only as the absence of write permission and the rest in an extended
// attribute.

#include <filesystem>
#include <optional>
#include <string_view>

namespace qv::sys {

enum Attribute : int { Normal = 0, ReadOnly = 1, Hidden = 2, System = 4, Directory = 16, Archive = 32 };

// The DOS attributes of a file or folder; empty when it does not exist.
std::optional<int> getAttributes(std::string_view winPath);

// Sets read-only, hidden, system and archive (other bits are ignored; the directory bit comes from the
// host). Fails where the file system can store no attributes, as on a write-protected medium.
bool setAttributes(std::string_view winPath, int attributes);

// The same for a host path (links followed).
std::optional<int> hostAttributes(const std::filesystem::path& host);

bool setHostAttributes(const std::filesystem::path& host, int attributes);

} // namespace qv::sys
