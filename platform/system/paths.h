#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::sys {

// Turns a Windows path text ("E:\", "E:\\virus.exe", "e:\CUARENTENA\x") into the host path it names:
// the drive letter through the drive table, empty components dropped, "." and ".." resolved without ever
// leaving the drive's root, each component matched exactly or else case-insensitively. A last component
// that does not exist is kept as written (so that it can be created). A path without a drive letter is
// taken from the current folder's drive ("\x") or the current folder ("x"). Empty when the drive is not
// in the table, a component holds a character no Windows name can hold, or symbolic links lead the path
// off its drive.
std::optional<std::filesystem::path> hostPath(std::string_view winPath);

// The Windows text of a host path, through the drive whose root is the longest match: a drive root keeps
// its closing backslash ("E:\"), any other folder has none. Empty when no drive holds the path.
std::optional<std::string> windowsPath(const std::filesystem::path& host);

// The Windows form of one host file name: characters a Windows name cannot hold (a backslash, ':',
// *?"<>|, control characters, bytes that are not UTF-8, trailing dots and blanks) become private-use
// characters U+F000 + byte, so that hostName(windowsName(x)) == x for every host name x.
std::string windowsName(std::string_view hostName);

// The host name one Windows name component stands for (the inverse of windowsName). Never yields '/',
// a NUL byte, "." or "..".
std::string hostName(std::string_view windowsName);

// Case-insensitive comparison of names as Windows makes it (simple case folding of Latin, Greek and
// Cyrillic letters).
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// Order of names in a listing: case-insensitive, ties broken by the exact text.
bool nameLess(std::string_view a, std::string_view b);

// The upper-case form used for case-insensitive comparisons.
std::u32string foldedName(std::string_view utf8);

} // namespace qv::sys
