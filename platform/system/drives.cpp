#include "platform/system/drives.h"

#include "platform/system/paths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 2> cdRomFileSystems = {"iso9660", "udf"};
constexpr std::array<std::string_view, 10> networkFileSystems = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph", "fuse.sshfs", "davfs",
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

char upperLetter(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::optional<Drive> parseEntry(std::string_view entry) {
    entry = trimmed(entry);
    if (entry.size() < 3 || !isLetter(entry[0]) || entry[1] != '=')
        return std::nullopt;
    std::string_view root = entry.substr(2);
    int type = FixedDrive;
    const auto colon = root.rfind(':');
    if (colon != std::string_view::npos && colon + 2 == root.size() && root.back() >= '0' &&
        root.back() <= '6') {
        type = root.back() - '0';
        root = root.substr(0, colon);
    }
    if (root.empty() || root.front() != '/')
        return std::nullopt;
    return Drive{upperLetter(entry[0]), fs::path(root), type};
}

// Mount points in mountinfo escape blanks, tabs, line ends and backslashes as octal.
std::string unescapeMountPoint(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() &&
            std::all_of(text.begin() + i + 1, text.begin() + i + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            out +=
                static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool readsOne(const fs::path& file) {
    std::ifstream in(file);
    char c = 0;
    return in >> c && c == '1';
}

bool isRemovableDevice(const fs::path& sysRoot, const std::string& majorMinor) {
    const fs::path device = sysRoot / "dev" / "block" / majorMinor;
    return readsOne(device / "removable") || readsOne(device / ".." / "removable");
}

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::optional<int> mountType(const std::string& fileSystem, const std::string& majorMinor,
                             const fs::path& sysRoot) {
    if (contains(cdRomFileSystems, fileSystem))
        return CdRomDrive;
    if (contains(networkFileSystems, fileSystem))
        return RemoteDrive;
    // Device number 0 belongs to file systems without a block device (proc, tmpfs, overlays).
    if (!majorMinor.starts_with("0:") && isRemovableDevice(sysRoot, majorMinor))
        return RemovableDrive;
    return std::nullopt;
}

std::string readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::vector<Drive> parseDriveTable(std::string_view text) {
    std::vector<Drive> table;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ';' && text[i] != '\n')
            continue;
        const auto drive = parseEntry(text.substr(start, i - start));
        const auto taken = [&](const Drive& d) { return drive && d.letter == drive->letter; };
        if (drive && std::none_of(table.begin(), table.end(), taken))
            table.push_back(*drive);
        start = i + 1;
    }
    std::sort(table.begin(), table.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return table;
}

std::vector<Drive> drivesFromMountInfo(std::string_view mountinfo, const fs::path& sysRoot) {
    std::vector<Drive> table{{'C', "/", FixedDrive}};
    std::istringstream lines{std::string(mountinfo)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string id, parent, majorMinor, root, mountPoint, field;
        if (!(fields >> id >> parent >> majorMinor >> root >> mountPoint))
            continue;
        while (fields >> field && field != "-") {
        }
        std::string fileSystem;
        if (!(fields >> fileSystem))
            continue;
        const fs::path point = unescapeMountPoint(mountPoint);
        if (point == "/")
            continue;
        const auto type = mountType(fileSystem, majorMinor, sysRoot);
        if (!type)
            continue;
        const auto same =
            std::find_if(table.begin(), table.end(), [&](const Drive& d) { return d.root == point; });
        if (same != table.end()) {
            same->type = *type; // mounted over: the newer mount is what the folder shows
            continue;
        }
        char letter = 'D';
        while (letter <= 'Z' &&
               std::any_of(table.begin(), table.end(), [&](const Drive& d) { return d.letter == letter; }))
            ++letter;
        if (letter > 'Z')
            break;
        table.push_back({letter, point, *type});
    }
    return table;
}

namespace {

// The table as configured, before asking whether each drive's folder is still there.
std::vector<Drive> configuredDrives() {
    if (const char* text = std::getenv("QUORVEX_DRIVES"))
        return parseDriveTable(text);
    if (const char* file = std::getenv("QUORVEX_DRIVES_FILE"))
        return parseDriveTable(readWholeFile(file));
    return drivesFromMountInfo(readWholeFile("/proc/self/mountinfo"));
}

// A letter whose folder is gone (a device pulled out) is no drive.
bool isPresent(const Drive& drive) {
    std::error_code error;
    return fs::is_directory(drive.root, error);
}

} // namespace

std::vector<Drive> drives() {
    std::vector<Drive> table = configuredDrives();
    std::erase_if(table, [](const Drive& d) { return !isPresent(d); });
    return table;
}

// Every path a program opens goes through here: only the asked drive's folder is looked at.
std::optional<Drive> findDrive(char letter) {
    auto drive = configuredDrive(letter);
    return drive && isPresent(*drive) ? drive : std::nullopt;
}

std::optional<Drive> configuredDrive(char letter) {
    if (!isLetter(letter))
        return std::nullopt;
    for (auto& drive : configuredDrives()) {
        if (drive.letter == upperLetter(letter))
            return std::move(drive);
    }
    return std::nullopt;
}

int driveType(std::string_view root) {
    const bool wellFormed = root.size() >= 2 && root[1] == ':' &&
                            (root.size() == 2 || (root.size() == 3 && (root[2] == '\\' || root[2] == '/')));
    if (!wellFormed)
        return NoSuchDrive;
    const auto drive = findDrive(root[0]);
    return drive ? drive->type : NoSuchDrive;
}

std::string volumeName(char letter) {
    const auto drive = findDrive(letter);
    if (!drive)
        return {};
    fs::path root = drive->root.lexically_normal();
    if (!root.has_filename())
        root = root.parent_path();
    return root == root.root_path() ? std::string() : windowsName(root.filename().string());
}

} // namespace qv::sys
