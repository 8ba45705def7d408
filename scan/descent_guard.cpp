#include "scan/descent_guard.h"

#include "platform/system/files.h"

namespace qv {

void DescentGuard::noteTaken(std::string_view winFolder) {
    if (const auto folder = sys::entryIdentity(winFolder); folder && folder->target) {
        onList_.insert(*folder->target);
    }
}

bool DescentGuard::admit(std::string_view winFolder) {
    const auto folder = sys::entryIdentity(winFolder);
    // A folder the host cannot show us is listed like any other: its listings
    // simply give no names.
    if (!folder) {
        return true;
    }
    if (folder->isLink || !folder->target) {
        return false;
    }
    return onList_.insert(*folder->target).second;
}

} // namespace qv
