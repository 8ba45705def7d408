#pragma once
// Directory listings as Windows gives them: DOS patterns, an attribute filter, "." and "..", and
// case-insensitive name order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::sys {

struct DirEntry {
    std::string name; // Windows form of the name
    int attributes;
};

// A directory listing as Dir gives it: the last component of patternPath is a DOS pattern ("*", "?",
// case-insensitive, "*.*" matches every name; an empty one matches every name); ordinary files are always
// listed, hidden, system and directory entries only when attributeFilter asks for them. "." and ".." come
// first for every folder but a drive root. Names come in case-insensitive order. Each listing is a
// snapshot of its own; a folder that cannot be listed yields no names and counts as failed.
class Folder;

// How much a listing reads of each entry: its attributes, or only whether it is a folder (enough for a
// filter that takes hidden and system entries alike).
enum class ListingDetail { Attributes, KindOnly };

class DirListing {
public:
    DirListing(std::string_view patternPath, int attributeFilter);
    DirListing(std::string_view patternPath, int attributeFilter, ListingDetail detail);
    // The same through a folder held open: pattern is the name pattern alone. With ListingDetail::KindOnly
    // an entry's attributes hold only its directory bit.
    DirListing(Folder& folder, std::string_view pattern, int attributeFilter, ListingDetail detail);

    // The next entry, or empty at the end.
    std::optional<DirEntry> next();

    // Whether the folder could not be listed, or not to its end: it is missing, no folder, its drive is not
    // there, or reading it failed. A folder without matching names is no failure.
    bool failed() const { return failed_; }

private:
    void fill(Folder& folder, std::string_view pattern, int attributeFilter, ListingDetail detail);

    std::vector<DirEntry> entries_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// Whether a name matches a DOS pattern ("*", "?", case-insensitive, "*.*" matches every name).
bool matchesPattern(std::string_view name, std::string_view pattern);

// Whether an entry of these attributes passes an attribute filter: hidden, system and directory entries
// only where the filter asks for them.
bool passesAttributeFilter(int attributes, int filter);

// The same for a name and a pattern folded already.
bool matchesFoldedPattern(std::u32string_view folded, std::u32string_view pattern);

} // namespace qv::sys
