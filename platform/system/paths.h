#pragma once
// Windows path texts and host paths: names Windows cannot hold, names that differ only in case, and the
// one case-insensitive comparison of names.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::sys {

// The Windows text of a host path, through the drive whose root is the longest match: a drive root keeps
// its closing backslash ("E:\"), any other folder has none. Empty when no drive holds the path.
std::optional<std::string> windowsPath(const std::filesystem::path& host);

// The Windows form of one host file name, its plain name: trailing dots and blanks dropped, as Windows
// drops them ("virus.exe." is virus.exe), and characters a Windows name cannot hold (a backslash, ':',
// *?"<>|, control characters, bytes that are not UTF-8) turned into private-use characters U+F000 + byte,
// so that hostName(windowsName(x)) == x for every host name x that ends in neither. A name of nothing but
// dots and blanks has them all escaped.
std::string windowsName(std::string_view hostName);

// The host name one Windows name component stands for, where a new entry is made (windowsName undone).
// Never yields '/', a NUL byte, "." or "..".
std::string hostName(std::string_view windowsName);

// Names that differ only in case, or in trailing dots and blanks, cannot stand side by side on Windows.
// Where a host folder holds such twins (their plain names match regardless of case), the one whose host
// name comes first in byte order owns the plain name; each other one is listed under its twin form: every
// byte of its host name in the private-use block, followed by the extension of its plain name, so that the
// extension passes still find it. The form is this entry's alone and leads back to it.
std::string twinName(std::string_view hostName);

// The host name a twin form stands for; empty for any other text.
std::optional<std::string> twinHost(std::string_view windowsName);

// The Windows name an entry would have if it had no twin: its twin form undone, any other name as it is.
// Rules that judge a file by its name judge it by this one.
std::string plainName(std::string_view windowsName);

// The same for every component of a path text, separators kept as they stand.
std::string plainPath(std::string_view winPath);

// Windows ignores trailing dots and blanks of a name ("virus.exe." opens virus.exe); "." and ".." stay.
std::string_view withoutTrailingDotsAndBlanks(std::string_view component);

// A Windows path taken apart: its drive letter and its components, empty ones dropped, trailing dots and
// blanks removed, "." and ".." resolved without leaving the drive's root. A path without a drive letter is
// taken from the current folder's drive ("\x") or the current folder ("x"). Empty for a network share, a
// component holding a character no Windows name can hold, or no current folder on a drive.
struct WindowsPathParts {
    char drive;
    std::vector<std::string> components;
};
std::optional<WindowsPathParts> splitWindowsPath(std::string_view winPath);

// Case-insensitive comparison of names as Windows makes it, by the one case mapping of letter_case.h.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// Order of names in a listing: case-insensitive, ties broken by the exact text.
bool nameLess(std::string_view a, std::string_view b);

// The upper-case form used for case-insensitive comparisons.
std::u32string foldedName(std::string_view utf8);

} // namespace qv::sys
