#pragma once
// The entries a path names only regardless of case. Where a device holds names that Windows cannot tell
// apart (letters in another case, trailing dots and blanks), a path resolves to one of them; a check that
// must judge whatever the path may stand for judges the others too, each by the name listed for it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv::sys {

// The entries below a folder that a relative path names regardless of case and of trailing dots and
// blanks, other than the one it resolves to: the twins of that entry, and the entries of that name in the
// twins of each folder on its way. Each comes as the path it is listed under, relative to the folder
// ("sub\<twin form>"), in listing order; at most `limit` of them, with no more than `limit` folders looked
// into. None where the path leaves the folder or holds a character no Windows name can hold.
std::vector<std::string> twinPaths(std::string_view folder, std::string_view relative, std::size_t limit);

} // namespace qv::sys
