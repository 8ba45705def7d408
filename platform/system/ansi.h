#pragma once
// Windows-1252 (ANSI) text: the code page the programs' text files are kept in, converted to and from
// the UTF-8 the programs work in.

#include <string>
#include <string_view>

namespace qv::sys {

// UTF-8 to Windows-1252 (the system's ANSI code page); characters it cannot hold become '?'.
std::string toAnsi(std::string_view utf8);

// Windows-1252 to UTF-8; the five unassigned bytes become the control characters of the same number.
std::string fromAnsi(std::string_view windows1252);

} // namespace qv::sys
