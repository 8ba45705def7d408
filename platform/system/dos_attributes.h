#pragma once
// The DOS attributes as the host keeps them, for an entry the caller holds open: reached through the
// /proc/self/fd form of its handle, which the kernel resolves to exactly that entry, its status read.

#include <optional>
#include <string>
#include <sys/stat.h>

namespace qv::sys {

// Whether the entry lies on a FAT medium, whose attributes are the real ones.
bool onFatMedium(const std::string& handlePath);

// Read-only, hidden, system, directory and archive of the entry.
std::optional<int> readDosAttributes(const std::string& handlePath, const struct stat& info, bool onFat);

// Sets read-only, hidden, system and archive.
bool writeDosAttributes(const std::string& handlePath, const struct stat& info, bool onFat, int attributes);

// The /proc/self/fd form of an open descriptor.
std::string handlePath(int fd);

// Clears the stored hidden, system and archive bits of a file held open (for reading will do): what makes
// an ordinary writable file of the host ordinary. Most files have none, and cost one look.
bool clearStoredAttributes(int fd);

} // namespace qv::sys
