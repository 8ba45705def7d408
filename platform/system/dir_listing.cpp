#include "platform/system/dir_listing.h"

namespace qv::sys {
DirListing::DirListing(std::string_view, int) {}
std::optional<DirEntry> DirListing::next() {
    if (position_ >= entries_.size())
        return std::nullopt;
    return entries_[position_++];
}
bool matchesPattern(std::string_view, std::string_view) {
    return false;
}
} // namespace qv::sys
