#include "scan/held_folders.h"

#include <utility>

namespace qv {

std::shared_ptr<sys::Folder> HeldFolders::enter(const std::string& path, const FolderRoute& route) {
    if (route.from) {
        sys::Folder folder = route.from->sub(route.names.front());
        for (std::size_t i = 1; i < route.names.size() && folder.isOpen(); ++i) {
            folder = folder.sub(route.names[i]);
        }
        return track(std::move(folder));
    }
    return track(sys::Folder(path));
}

FolderRoute HeldFolders::below(const std::shared_ptr<sys::Folder>& folder, const FolderRoute& route,
                               const std::string& name) {
    // Held already for an earlier sub-folder, or room to hold it: the walk's
    // own reference is the only other one until then.
    if (folder && (folder.use_count() > 1 || *alive_ <= kMaxHeldFolders)) {
        return {folder, {name}};
    }
    if (!route.from) {
        return {};
    }
    FolderRoute further = route;
    further.names.push_back(name);
    return further;
}

std::shared_ptr<sys::Folder> HeldFolders::track(sys::Folder folder) {
    ++*alive_;
    return {new sys::Folder(std::move(folder)), [alive = alive_](sys::Folder* gone) {
                --*alive;
                delete gone;
            }};
}

} // namespace qv
