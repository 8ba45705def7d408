/*
 * Reads a drive table given by hand as text into drives sorted by letter, and turns each entry it
 * cannot read into a problem that says what is wrong. Entries are split at ';' or a line break.
 * Each entry is a letter, '=', an absolute folder and an optional ':' with a drive type. The
 * problems become report lines, and the reporter writes those for a given source and text only
 * once, remembering a bounded number of hashes of what it already wrote.
 */
#include "platform/system/drives_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <errno.h>
#include <functional>
#include <variant>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

// An entry is named in a report as it stands, but a line of a file may be of any length and hold any
// byte: the report shows a bounded, printable form of it.
constexpr std::size_t kShownEntryLength = 120;
// The texts already reported that are remembered; past it the oldest is forgotten.
constexpr std::size_t kRememberedTexts = 256;

// The cast keeps bytes above 0x7f from reaching std::isspace as negative values, which it does not
// accept.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A readable entry gives a drive; any other gives what is wrong with it.
std::variant<Drive, std::string> readEntry(std::string_view entry) {
    if (entry.size() < 2 || !isLetter(entry[0]) || entry[1] != '=') {
        return std::string("it does not begin with a drive letter and '=' (as in E=/media/usb/STICK:2)");
    }
    std::string_view root = entry.substr(2);
    int type = FixedDrive;
    // A folder name may hold a ':', so only digits after the last one are a drive type.
    if (const auto colon = root.rfind(':');
        colon != std::string_view::npos && isDigits(root.substr(colon + 1))) {
        // For "E=/media/a:b:2" the digits are "2", the type becomes 2 and the folder is
        // "/media/a:b". For "E=/media/a:b" the text after the last ':' is not digits, so all of it
        // is the folder and the type stays fixed.
        const std::string_view digits = root.substr(colon + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), type);
        // Digits too many for an int make from_chars report an error, so they become a problem
        // rather than a wrapped value.
        if (error != std::errc() || end != digits.data() + digits.size() || type < UnknownDrive ||
            type > RamDisk) {
            return std::string("the drive type after its last ':' is not one of 0 to 6");
        }
        root = root.substr(0, colon);
    }
    if (root.empty()) {
        return std::string("it names no folder");
    }
    if (root.front() != '/') {
        return std::string("its folder is not an absolute path (it must begin with '/')");
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
    return Drive{letter, fs::path(root), type};
}

// Control bytes and DEL are shown as \x and two hex digits, and bytes from 0x80 up are kept as
// they are. Past 120 bytes the entry is cut and "..." is added.
std::string shownEntry(std::string_view entry) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : entry.substr(0, kShownEntryLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    if (entry.size() > kShownEntryLength) {
        shown += "...";
    }
    return shown;
}

} // namespace

DriveTableText readDriveTable(std::string_view text) {
    DriveTableText table;
    std::size_t start = 0;
    // i runs up to text.size() itself, so a last entry with no ';' or line break after it is still
    // read.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ';' && text[i] != '\n') {
            continue;
        }
        const std::string_view entry = trimmed(text.substr(start, i - start));
        start = i + 1;
        if (entry.empty()) {
            continue;
        }
        auto read = readEntry(entry);
        if (auto* problem = std::get_if<std::string>(&read)) {
            table.problems.push_back({std::string(entry), std::move(*problem)});
            continue;
        }
        const Drive& drive = std::get<Drive>(read);
        // Letters are compared upper-cased, so "e=" after "E=" is a duplicate, and the first entry
        // keeps the letter.
        const auto taken = [&](const Drive& d) { return d.letter == drive.letter; };
        if (std::any_of(table.drives.begin(), table.drives.end(), taken)) {
            table.problems.push_back({std::string(entry), std::string(1, drive.letter) +
                                                              ": is given by an earlier entry, which holds"});
            continue;
        }
        table.drives.push_back(drive);
    }
    std::sort(table.drives.begin(), table.drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return table;
}

std::vector<Drive> parseDriveTable(std::string_view text) {
    return readDriveTable(text).drives;
}

std::string unreadableEntriesReport(std::string_view source, const std::vector<DriveEntryProblem>& problems) {
    std::string report;
    for (const DriveEntryProblem& problem : problems) {
        report += std::string(program_invocation_short_name) + ": " + std::string(source) + ": entry \"" +
                  shownEntry(problem.entry) + "\" left out: " + problem.problem + "\n";
    }
    return report;
}

void UnreadableEntriesReporter::report(std::string_view source, std::string_view text,
                                       const std::vector<DriveEntryProblem>& problems) {
    if (problems.empty()) {
        return;
    }
    // The '\0' between source and text keeps "ab" + "c" and "a" + "bc" apart.
    const std::size_t key = std::hash<std::string>{}(std::string(source) + '\0' + std::string(text));
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) {
        return;
    }
    // Keys are kept in the order they were written, so erasing the front forgets the oldest and
    // the list never holds more than 256.
    if (reported_.size() == kRememberedTexts) {
        reported_.erase(reported_.begin());
    }
    reported_.push_back(key);
    const std::string lines = unreadableEntriesReport(source, problems);
    std::fwrite(lines.data(), 1, lines.size(), stream_);
    // The flush makes the report show at once, even when the stream is buffered.
    std::fflush(stream_);
}

} // namespace qv::sys
