#include "platform/system/dir_listing.h"

#include "platform/system/attributes.h"
#include "platform/system/drives.h"
#include "platform/system/paths.h"

#include <algorithm>
#include <system_error>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

constexpr int filteredBits = Hidden | System | Directory;

bool globMatch(std::u32string_view name, std::u32string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starPattern = std::u32string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::u32string_view::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

bool wanted(int attributes, int filter) {
    return (attributes & filteredBits & ~filter) == 0;
}

std::size_t lastSeparator(std::string_view path) {
    const auto pos = path.find_last_of("\\/");
    if (pos != std::string_view::npos)
        return pos;
    return path.size() >= 2 && path[1] == ':' ? 1 : std::string_view::npos;
}

bool matchesFoldedPattern(std::u32string_view folded, std::u32string_view view) {
    if (view == U"*.*" || view == U"*")
        return true;
    // DOS: "name.*" also finds "name", and a closing dot asks for names without an extension.
    if (view.size() >= 2 && view.substr(view.size() - 2) == U".*" &&
        globMatch(folded, view.substr(0, view.size() - 2)))
        return true;
    if (view.size() >= 2 && view.back() == U'.' && view[view.size() - 2] != U'.')
        return folded.find(U'.') == std::u32string_view::npos &&
               globMatch(folded, view.substr(0, view.size() - 1));
    return globMatch(folded, view);
}

// A drive's own root lists no "." and "..". A path that names its drive resolves to the drive's folder
// itself exactly when it names the root; only a path without a drive needs the reverse look-up.
bool isDriveRoot(std::string_view folderText, const fs::path& folder) {
    if (folderText.size() >= 2 && folderText[1] == ':') {
        const auto drive = configuredDrive(folderText[0]);
        return drive && folder == drive->root;
    }
    const auto folderWindows = windowsPath(folder);
    return folderWindows && folderWindows->size() == 3;
}

} // namespace

bool matchesPattern(std::string_view name, std::string_view pattern) {
    return matchesFoldedPattern(foldedName(name), foldedName(pattern));
}

DirListing::DirListing(std::string_view patternPath, int attributeFilter) {
    const std::size_t split = lastSeparator(patternPath);
    const std::string_view folderText =
        split == std::string_view::npos ? std::string_view(".") : patternPath.substr(0, split + 1);
    std::string_view pattern = split == std::string_view::npos ? patternPath : patternPath.substr(split + 1);
    if (pattern.empty())
        pattern = "*";

    const auto folder = hostPath(folderText);
    std::error_code error;
    if (!folder || !fs::is_directory(*folder, error)) {
        failed_ = true;
        return;
    }
    const bool driveRoot = isDriveRoot(folderText, *folder);

    const std::u32string foldedPattern = foldedName(pattern);
    AttributeReader attributesOf;
    // Each name is folded once, for the pattern and for the order alike.
    std::vector<std::pair<std::u32string, DirEntry>> found;
    fs::directory_iterator it(*folder, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::string name = windowsName(it->path().filename().string());
        std::u32string folded = foldedName(name);
        if (!matchesFoldedPattern(folded, foldedPattern))
            continue;
        const auto attributes = attributesOf.read(it->path());
        if (attributes && wanted(*attributes, attributeFilter))
            found.push_back({std::move(folded), {std::move(name), *attributes}});
    }
    failed_ = static_cast<bool>(error);
    // The order of nameLess.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
    });
    entries_.reserve(found.size() + 2);
    for (auto& [folded, entry] : found)
        entries_.push_back(std::move(entry));

    if (driveRoot)
        return;
    // "." and ".." stand for the folder itself and its parent, listed as plain folders.
    std::vector<DirEntry> dots;
    for (const std::string_view dot : {".", ".."}) {
        if (matchesPattern(dot, pattern) && wanted(Directory, attributeFilter))
            dots.push_back({std::string(dot), Directory});
    }
    entries_.insert(entries_.begin(), dots.begin(), dots.end());
}

std::optional<DirEntry> DirListing::next() {
    if (position_ >= entries_.size())
        return std::nullopt;
    return entries_[position_++];
}

} // namespace qv::sys
