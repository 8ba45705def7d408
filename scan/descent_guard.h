#pragma once
// Keeps the walk on the device and finite: it never descends into a folder that
// is a symbolic link (which may lead back up the tree or onto another drive),
// nor into a second mount of a folder it already has on its list. Such a folder
// is still shown and counted as an entry; only its contents are not walked.
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

namespace qv {

class DescentGuard {
public:
    // Notes a folder the walk takes up from its list.
    void noteTaken(std::string_view winFolder);

    // Whether a sub-folder may join the list; a folder that is admitted is
    // noted, so a later mount of it is refused.
    bool admit(std::string_view winFolder);

private:
    using FolderId = std::pair<std::uint64_t, std::uint64_t>; // device, inode
    std::set<FolderId> onList_;
};

} // namespace qv
