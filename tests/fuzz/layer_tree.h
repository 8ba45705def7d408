#pragma once
// A small folder tree on the fuzz drive, laid out as an input says: names in
// every case, with characters no Windows name can hold, trailing dots and
// blanks, bytes that are no UTF-8; links that stay inside, lead outside, dangle
// or go round in loops, and links whose targets pass through other links and
// go back up by ".."; and the Windows path texts a program might build for it.
#include "tests/fuzz/fuzz_drive.h"

#include <filesystem>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace qv::fuzz {

class LayerTree {
public:
    // Lays out up to a dozen entries on the (empty) drive as the input says.
    LayerTree(const FuzzDrive& drive, FuzzedDataProvider& input);

    // The folders made, as host paths relative to the drive's folder; the root is "".
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

    // The Windows path of a host path relative to the drive's folder, built as the layer lists it where no
    // name differs from another only in case (a twin's path names the twin that owns the plain name).
    static std::string windowsPathOf(const std::filesystem::path& relative);

    // A Windows path text the input makes up: an entry's path spelt another way (letters in the other
    // case, trailing dots and blanks, "." and "..", doubled or forward separators) or any bytes after "E:\".
    std::string pathText(FuzzedDataProvider& input) const;

    // Puts a link where a folder was, leading off the drive; the folder itself moves beside the drive.
    void swapFolderForLink(FuzzedDataProvider& input);

private:
    std::filesystem::path linkTarget(FuzzedDataProvider& input, const std::filesystem::path& link) const;

    const FuzzDrive& drive_;
    std::vector<std::filesystem::path> folders_{""};
    std::vector<std::filesystem::path> entries_;
    int swaps_ = 0;
};

// A name the input makes up from pieces that matter to the layer; never "", "." or "..".
std::string entryName(FuzzedDataProvider& input);

// The same text with some letters in their other case.
std::string otherCase(FuzzedDataProvider& input, std::string_view text);

} // namespace qv::fuzz
