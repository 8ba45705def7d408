/*
 * Builds a whole directory listing up front, and next then hands the stored entries out one by
 * one. The path constructors split the pattern path into a folder and a DOS pattern. fill asks the
 * Folder for the matching entries and puts "." and ".." in front of them. Names are matched after
 * folding, by globMatch, with the DOS special cases handled in matchesFoldedPattern.
 */
#include "platform/system/dir_listing.h"

#include "platform/system/attributes.h"
#include "platform/system/folder.h"
#include "platform/system/paths.h"

#include <algorithm>

namespace qv::sys {
namespace {

constexpr int kFilteredBits = Hidden | System | Directory;

// Greedy wildcard match that backtracks to the last '*' on a mismatch, letting the star swallow
// one more name character. For example, name "ab.c" against pattern "*.c" retries at n=1 and n=2,
// and then ".c" matches through to the end.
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
    while (p < pattern.size() && pattern[p] == U'*') {
        ++p;
    }
    return p == pattern.size();
}

// Without a slash, a drive prefix still splits off at index 1. So "C:*.txt" lists folder "C:" with
// the pattern "*.txt".
std::size_t lastSeparator(std::string_view path) {
    const auto pos = path.find_last_of("\\/");
    if (pos != std::string_view::npos) {
        return pos;
    }
    return path.size() >= 2 && path[1] == ':' ? 1 : std::string_view::npos;
}

} // namespace

bool matchesFoldedPattern(std::u32string_view folded, std::u32string_view view) {
    if (view == U"*.*" || view == U"*") {
        return true;
    }
    // DOS: "name.*" also finds "name", and a closing dot asks for names without an extension.
    if (view.size() >= 2 && view.substr(view.size() - 2) == U".*" &&
        globMatch(folded, view.substr(0, view.size() - 2))) {
        return true;
    }
    // A single closing dot, as in "readme.", matches only names with no dot at all. A closing ".."
    // falls through to the plain match.
    if (view.size() >= 2 && view.back() == U'.' && view[view.size() - 2] != U'.') {
        return folded.find(U'.') == std::u32string_view::npos &&
               globMatch(folded, view.substr(0, view.size() - 1));
    }
    return globMatch(folded, view);
}

// An entry is left out only when it carries a hidden, system or directory bit that the filter
// lacks; other bits never exclude it. For example, attributes Directory with filter 0 leave
// Directory set, so a folder is not listed.
bool passesAttributeFilter(int attributes, int filter) {
    return (attributes & kFilteredBits & ~filter) == 0;
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    return matchesFoldedPattern(foldedName(name), foldedName(pattern));
}

DirListing::DirListing(std::string_view patternPath, int attributeFilter)
    : DirListing(patternPath, attributeFilter, ListingDetail::Attributes) {}

DirListing::DirListing(std::string_view patternPath, int attributeFilter, ListingDetail detail) {
    const std::size_t split = lastSeparator(patternPath);
    const std::string_view folderText =
        split == std::string_view::npos ? std::string_view(".") : patternPath.substr(0, split + 1);
    const std::string_view pattern =
        split == std::string_view::npos ? patternPath : patternPath.substr(split + 1);
    Folder folder(folderText);
    fill(folder, pattern, attributeFilter, detail);
}

DirListing::DirListing(Folder& folder, std::string_view pattern, int attributeFilter, ListingDetail detail) {
    fill(folder, pattern, attributeFilter, detail);
}

void DirListing::fill(Folder& folder, std::string_view pattern, int attributeFilter, ListingDetail detail) {
    if (!folder.isOpen()) {
        failed_ = true;
        return;
    }
    // A name without wildcards follows the one rule of every path: trailing dots and blanks go.
    if (pattern.find_first_of("*?") == std::string_view::npos) {
        pattern = withoutTrailingDotsAndBlanks(pattern);
    }
    // An empty pattern, whether given that way or left empty after trimming, lists every name.
    if (pattern.empty()) {
        pattern = "*";
    }
    entries_ = folder.list(pattern, attributeFilter, detail);
    // entries_ keeps what list returned even when the read did not complete; failed_ only reports
    // that.
    failed_ = !folder.readComplete();
    if (folder.isDriveRoot()) {
        return;
    }
    // "." and ".." stand for the folder itself and its parent, listed as plain folders.
    std::vector<DirEntry> dots;
    for (const std::string_view dot : {".", ".."}) {
        if (matchesPattern(dot, pattern) && passesAttributeFilter(Directory, attributeFilter)) {
            dots.push_back({std::string(dot), Directory});
        }
    }
    // Inserted at the front so that "." and then ".." lead the listing, ahead of what the folder
    // returned.
    entries_.insert(entries_.begin(), dots.begin(), dots.end());
}

std::optional<DirEntry> DirListing::next() {
    if (position_ >= entries_.size()) {
        return std::nullopt;
    }
    // position_ only grows, so each listing can be walked once, with no rewind.
    return entries_[position_++];
}

} // namespace qv::sys
