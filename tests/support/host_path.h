#pragma once
// The host path a Windows path text names now, for tests that check where the
// layer's resolution leads. The programs never hand a path text to the kernel:
// they act through the handles the layer resolves, so this lives with the tests.
// Standard library and the layer only: the layer's tests and the fuzz targets
// share it.
#include "platform/system/folder.h"
#include "platform/system/paths.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

// The drive letter through the drive table, empty components dropped, "." and
// ".." resolved without ever leaving the drive's root, each component matched
// exactly or else case-insensitively. A last component that does not exist is
// kept as written (so that it can be created). Empty when the drive is not in
// the table, a component holds a character no Windows name can hold, or
// symbolic links lead the path off its drive.
inline std::optional<std::filesystem::path> hostPath(std::string_view winPath) {
    const auto parts = sys::splitWindowsPath(winPath);
    if (!parts) {
        return std::nullopt;
    }
    sys::Folder folder(std::string{parts->drive, ':', '\\'});
    if (!folder.isOpen()) {
        return std::nullopt;
    }
    const std::vector<std::string>& components = parts->components;
    std::size_t reached = 0;
    while (reached + 1 < components.size() && folder.enter(components[reached])) {
        ++reached;
    }
    std::filesystem::path host = folder.host();
    if (components.empty()) {
        return host;
    }
    // What does not exist yet is named as written, below the part that does.
    if (reached + 1 < components.size()) {
        if (!folder.missing()) {
            return std::nullopt;
        }
        for (std::size_t i = reached; i < components.size(); ++i) {
            host /= sys::Folder::nameForNew(components[i]);
        }
        return host;
    }
    const std::string& leaf = components.back();
    const auto found = folder.find(leaf);
    if (!found) {
        return host / sys::Folder::nameForNew(leaf);
    }
    // A link that leads off the drive or round in a loop names nothing.
    const auto identity = folder.identity(leaf);
    if (!identity || !identity->target) {
        return std::nullopt;
    }
    return host / *found;
}

} // namespace qv::test
