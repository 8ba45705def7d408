#pragma once
#include <string>

namespace qv {

// Replaces every capital letter of a UTF-8 text with its small letter, as the
// system's case mapping does: ASCII, the accented Latin capitals, Greek, Cyrillic,
// Armenian and the full-width forms. Bytes that are not UTF-8 stay as they are.
void lowerCaseInPlace(std::string& utf8);

} // namespace qv
