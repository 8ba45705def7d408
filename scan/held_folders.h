#pragma once
// The folders the walk holds open, so that each folder taken from its list is
// entered from a folder above it, never reached again from the drive's root by
// its path: what a folder costs then does not grow with its depth. A folder is
// held while a sub-folder of it waits on the list, and at most
// kMaxHeldFolders at once, whatever the width of the tree; past that, a
// sub-folder is entered from the nearest held folder above it.
#include "platform/system/folder.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// Well below the 256 descriptors a process may be allowed in all, so that the
// walk never takes the last of them from the files it reads.
inline constexpr std::size_t kMaxHeldFolders = 128;

// The way to a folder on the list: a held folder above it and the Windows
// names below that one. Without a held folder the folder is reached by its path.
struct FolderRoute {
    std::shared_ptr<sys::Folder> from;
    std::vector<std::string> names;
};

class HeldFolders {
public:
    // A folder taken from the list, entered by its route, else by its path; not
    // open when it cannot be reached.
    std::shared_ptr<sys::Folder> enter(const std::string& path, const FolderRoute& route);

    // The route to a sub-folder of a folder just entered (by the route given):
    // the folder itself where it is held or may be, else the nearest held
    // folder above it.
    FolderRoute below(const std::shared_ptr<sys::Folder>& folder, const FolderRoute& route,
                      const std::string& name);

private:
    std::shared_ptr<sys::Folder> track(sys::Folder folder);

    // The folders the walk has entered that are still open: the one it is in,
    // and those held for their sub-folders.
    std::shared_ptr<std::size_t> alive_ = std::make_shared<std::size_t>(0);
};

} // namespace qv
