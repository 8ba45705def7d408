/*
 * Gives mounted volumes drive letters that persist. C: is always "/". A volume whose key has a
 * remembered letter gets that letter back, and each other volume takes the lowest free letter from
 * D: on, which is then recorded in the memory. The memory maps letters to keys and is stored as
 * "E=key" lines. assignRememberedLetters reads it under the store's lock, runs assignLetters, and
 * writes it back only when it changed.
 */
#include "platform/system/drives_letters.h"

#include "platform/system/user_store.h"

#include <algorithm>
#include <optional>

namespace qv::sys {
namespace {

constexpr char kFirstFreeLetter = 'D';

bool isRememberable(char letter) {
    return letter >= kFirstFreeLetter && letter <= 'Z';
}

bool isKeyText(std::string_view key) {
    return !key.empty() &&
           std::none_of(key.begin(), key.end(), [](char c) { return c == '\n' || c == '\r'; });
}

} // namespace

LetterMemory parseLetterMemory(std::string_view text) {
    LetterMemory memory;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // The line must hold at least one key character. A later line for the same letter
        // overwrites an earlier one, and lines for A:, B:, C: or lowercase letters are dropped.
        if (line.size() > 2 && isRememberable(line[0]) && line[1] == '=') {
            memory[line[0]] = std::string(line.substr(2));
        }
    }
    return memory;
}

std::string formatLetterMemory(const LetterMemory& memory) {
    std::string text;
    for (const auto& [letter, key] : memory) {
        // Empty keys and keys holding a line end are not written, since they could not be read
        // back as a single line.
        if (isRememberable(letter) && isKeyText(key)) {
            text += std::string(1, letter) + '=' + key + '\n';
        }
    }
    return text;
}

std::vector<Drive> assignLetters(const std::vector<Volume>& volumes, LetterMemory& memory) {
    std::vector<Drive> table{{'C', "/", FixedDrive}};
    std::vector<std::optional<char>> given(volumes.size());
    const auto taken = [&](char letter) {
        return std::any_of(table.begin(), table.end(), [&](const Drive& d) { return d.letter == letter; });
    };
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        for (const auto& [letter, key] : memory) {
            // The map is walked in letter order, so a key remembered under two letters takes the
            // lowest of them that is still free.
            if (key == volumes[i].key && !taken(letter)) {
                given[i] = letter;
                table.push_back({letter, volumes[i].root, volumes[i].type});
                break;
            }
        }
    }
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        if (given[i]) {
            continue;
        }
        char letter = kFirstFreeLetter;
        while (letter <= 'Z' && taken(letter)) {
            ++letter;
        }
        // Once D: to Z: are all taken, this volume and every later one go without a letter.
        if (letter > 'Z') {
            break;
        }
        // A volume whose key cannot be stored still gets a letter, but nothing is remembered for
        // it.
        if (isKeyText(volumes[i].key)) {
            memory[letter] = volumes[i].key;
        }
        table.push_back({letter, volumes[i].root, volumes[i].type});
    }
    std::sort(table.begin(), table.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return table;
}

std::vector<Drive> assignRememberedLetters(const std::vector<Volume>& volumes,
                                           const std::filesystem::path& store) {
    const LockedStoreFile file(store);
    const LetterMemory remembered = file.valid() ? parseLetterMemory(file.read()) : LetterMemory();
    LetterMemory memory = remembered;
    std::vector<Drive> table = assignLetters(volumes, memory);
    // Comparing against the copy read in skips the write when every volume found its remembered
    // letter.
    if (file.valid() && memory != remembered) {
        file.write(formatLetterMemory(memory));
    }
    return table;
}

} // namespace qv::sys
