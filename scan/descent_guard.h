#pragma once
// Keeps the walk on the device and finite: it never descends into a folder that
// is a symbolic link (which may lead back up the tree or onto another drive),
// nor into a second mount of a folder it already has on its list. Such a folder
// is still shown and counted as an entry; only its contents are not walked.
#include "platform/system/files.h"

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace qv {

class DescentGuard {
public:
    // Notes a folder the walk takes up from its list, by what it is on the
    // host.
    void noteTaken(const std::optional<sys::EntryIdentity>& folder);

    // Whether a sub-folder may join the list; a folder that is admitted is
    // noted, so a later mount of it is refused.
    bool admit(const std::optional<sys::EntryIdentity>& folder);

private:
    using FolderId = std::pair<std::uint64_t, std::uint64_t>; // device, inode
    std::set<FolderId> onList_;
};

} // namespace qv
