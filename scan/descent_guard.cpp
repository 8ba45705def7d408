#include "scan/descent_guard.h"

namespace qv {

void DescentGuard::noteTaken(const std::optional<sys::EntryIdentity>& folder) {
    if (folder && folder->target) {
        onList_.insert(*folder->target);
    }
}

bool DescentGuard::admit(const std::optional<sys::EntryIdentity>& folder) {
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
