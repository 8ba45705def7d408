#pragma once
// Drive letters that stay with their volumes. Windows remembers which volume had which letter; so does
// this layer, in a small store in the user's configuration that every program shares, so that one stick
// has one letter in every program and keeps it while it stays attached, whatever else comes and goes.

#include "platform/system/drives.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv::sys {

// A drive the mounts give, before its letter: key names the volume (its file-system identifier, else its
// device).
struct Volume {
    std::filesystem::path root;
    int type;
    std::string key;
};

// The remembered letters, D: to Z:, each with the key of the volume that had it last.
using LetterMemory = std::map<char, std::string>;

// The store's text: one "E=key" a line. Lines that are not of that form are skipped.
LetterMemory parseLetterMemory(std::string_view text);
std::string formatLetterMemory(const LetterMemory& memory);

// The volumes' drives, after C: for "/": first each volume, in mount order, takes a letter remembered for
// its key that no earlier volume took; then each other volume the lowest free letter from D:, which is
// remembered for it from then on. Volumes past Z: get no letter. Sorted by letter.
std::vector<Drive> assignLetters(const std::vector<Volume>& volumes, LetterMemory& memory);

// The same with the store at `store`, read and written back whole under its lock (only when a letter
// was newly given). A store that cannot be read, written or understood costs only the memory it held.
std::vector<Drive> assignRememberedLetters(const std::vector<Volume>& volumes,
                                           const std::filesystem::path& store);

} // namespace qv::sys
