#pragma once
// The one case mapping of the Windows world: every case-insensitive comparison of names (path resolution,
// listing patterns and order, names that differ only in case) and every lower-casing of a name use it,
// character by character, so a name lower-cased still names the entry it named.

namespace qv::sys {

// The small letter of a capital; any other character as it is.
char32_t smallLetter(char32_t c);

// The key by which names are compared regardless of case: the capital of a letter, any other character
// as it is. Two characters have one key exactly when they lower-case alike.
char32_t foldedLetter(char32_t c);

} // namespace qv::sys
