#pragma once
// The DOS pattern rules as the layer states them, written plainly: "*" stands
// for any run of characters, "?" for one character, letters match in either
// case (the layer's one folding); an empty pattern, "*" and "*.*" match every
// name; "name.*" also finds "name"; a closing dot asks for a name without an
// extension; a pattern without "*" or "?" is a name, whose trailing dots and
// blanks are dropped as they are from any name.
#include "platform/system/paths.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::fuzz {

// Whether the whole name matches the whole pattern, by the table of every
// pattern prefix against every name prefix.
inline bool wildcardMatch(std::u32string_view name, std::u32string_view pattern) {
    // matches[i][j]: the first i pattern characters match the first j name characters.
    std::vector<std::vector<bool>> matches(pattern.size() + 1, std::vector<bool>(name.size() + 1, false));
    matches[0][0] = true;
    for (std::size_t i = 1; i <= pattern.size(); ++i) {
        for (std::size_t j = 0; j <= name.size(); ++j) {
            const char32_t p = pattern[i - 1];
            if (p == U'*') {
                matches[i][j] = matches[i - 1][j] || (j > 0 && matches[i][j - 1]);
            } else if (j > 0) {
                matches[i][j] = matches[i - 1][j - 1] && (p == U'?' || p == name[j - 1]);
            }
        }
    }
    return matches[pattern.size()][name.size()];
}

inline bool dosPatternMatch(std::string_view name, std::string_view pattern) {
    if (pattern.find_first_of("*?") == std::string_view::npos && pattern != "." && pattern != "..") {
        while (!pattern.empty() && (pattern.back() == '.' || pattern.back() == ' ')) {
            pattern.remove_suffix(1);
        }
    }
    const std::u32string folded = sys::foldedName(name);
    const std::u32string wanted = sys::foldedName(pattern);
    if (wanted.empty() || wanted == U"*" || wanted == U"*.*") {
        return true;
    }
    if (wanted.back() == U'.') {
        return folded.find(U'.') == std::u32string::npos &&
               wildcardMatch(folded, std::u32string_view(wanted).substr(0, wanted.size() - 1));
    }
    if (wanted.size() >= 2 && wanted.ends_with(U".*") &&
        wildcardMatch(folded, std::u32string_view(wanted).substr(0, wanted.size() - 2))) {
        return true;
    }
    return wildcardMatch(folded, wanted);
}

} // namespace qv::fuzz
