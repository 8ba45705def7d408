#pragma once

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
class DirListing {
public:
    DirListing(std::string_view patternPath, int attributeFilter);

    // The next entry, or empty at the end.
    std::optional<DirEntry> next();

    // Whether the folder could not be listed, or not to its end: it is missing, no folder, its drive is not
    // there, or reading it failed. A folder without matching names is no failure.
    bool failed() const { return failed_; }

private:
    std::vector<DirEntry> entries_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// Whether a name matches a DOS pattern ("*", "?", case-insensitive, "*.*" matches every name).
bool matchesPattern(std::string_view name, std::string_view pattern);

} // namespace qv::sys
