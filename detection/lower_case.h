#pragma once
#include <string>

namespace qv {

// Replaces every capital letter of a UTF-8 text with its small letter, by the
// system's one case mapping (the one that names are compared by): ASCII, the
// accented Latin capitals, Greek, Cyrillic, Armenian and the full-width forms.
// Bytes that are not UTF-8 stay as they are.
void lowerCaseInPlace(std::string& utf8);

} // namespace qv
