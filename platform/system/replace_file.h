#pragma once
// Replacing a program file whole. The new content goes to a fresh file in the target's own folder, which is
// then renamed over the target in one step: whoever starts or reads the target meanwhile finds the old file
// or the new one, never a half-written one, and a failure at any point leaves the old file as it was.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <sys/types.h>

namespace qv::sys {

// Replaces (or creates) `target` with a copy of the file `source` as a program file: it keeps the source's
// attributes and its permissions to read and write, and is executable whatever the source's mode. Fails,
// leaving the target untouched, when the source is no regular file or is the target itself, when there is
// no room for the whole copy, or when the target cannot be replaced: a read-only file, anything but a
// regular file, or a file that a process runs (as Windows keeps a running program's file).
bool replaceFileWithCopy(std::string_view source, std::string_view target);

// Replaces (or creates) `target` with these bytes as a program file (executable), under the same rules.
bool replaceFileWithBytes(std::string_view target, std::span<const std::byte> bytes);

// Replaces (or creates) a host file of the layer's own, outside every drive (its folder must exist), with
// these bytes and this mode, whole in the same way. A link in its place is replaced, never written through.
bool replaceHostFileWithBytes(const std::filesystem::path& target, std::span<const std::byte> bytes,
                              mode_t mode);

} // namespace qv::sys
