#include "tests/fuzz/layer_tree.h"

#include "platform/system/paths.h"

#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

namespace qv::fuzz {

namespace fs = std::filesystem;

namespace {

// Pieces of names: letters in both cases (Latin, Latin-1, Greek with its final
// sigma), what no Windows name can hold, dots and blanks, bytes that are no
// UTF-8, and the private-use characters the layer writes for such bytes.
constexpr std::array<std::string_view, 36> kPieces = {
    "a",
    "A",
    "b",
    "B",
    "x",
    "X",
    ".exe",
    ".EXE",
    "\xC3\xA9",
    "\xC3\x89",
    "\xCF\x83",
    "\xCE\xA3",
    "\xCF\x82",
    "\xC3\xBF",
    "\xC5\xB8",
    "\xC3\x9F",
    ".",
    " ",
    ":",
    "*",
    "?",
    "\\",
    "|",
    "\"",
    "<",
    "\x01",
    "\xFF",
    "\xC3",
    "\xEF\x80\xBA",
    "\xEF\x80\xAE",
    "\xEF\x80\xA0",
    "\xEF\x80\x80",
    "\xEF\x80\xAF",
    "~1",
    "autorun.inf",
    "\x7F",
};

// Letters and their other case, as the layer folds them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kCasePairs = {{
    {"\xC3\xA9", "\xC3\x89"},
    {"\xC3\x89", "\xC3\xA9"},
    {"\xCF\x83", "\xCE\xA3"},
    {"\xCE\xA3", "\xCF\x82"},
    {"\xCF\x82", "\xCF\x83"},
    {"\xC3\xBF", "\xC5\xB8"},
    {"\xC5\xB8", "\xC3\xBF"},
    {"\xD0\xB0", "\xD0\x90"},
}};

void writeFile(const fs::path& file, std::size_t size) {
    std::ofstream(file, std::ios::binary) << std::string(size, 'q');
}

const fs::path& pick(FuzzedDataProvider& input, const std::vector<fs::path>& paths) {
    return paths[input.ConsumeIntegralInRange<std::size_t>(0, paths.size() - 1)];
}

// "..", once for each folder between a link and the drive's folder, and once more: the folder beside them.
fs::path upToBase(const fs::path& link) {
    fs::path up = "..";
    for (const auto& part : link.parent_path()) {
        if (!part.empty()) {
            up /= "..";
        }
    }
    return up;
}

// A link's target that passes through an entry and goes back up by "..": where that entry is a link, the
// kernel goes up from where the link leads, which a target cleaned as text would skip.
fs::path throughAndUp(FuzzedDataProvider& input, const fs::path& entry) {
    return entry / ".." / (input.ConsumeBool() ? fs::path("secret") : fs::path(entryName(input)));
}

} // namespace

std::string entryName(FuzzedDataProvider& input) {
    std::string name;
    const int pieces = input.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < pieces; ++i) {
        name += input.PickValueInArray(kPieces);
    }
    if (name == "." || name == ".." || name.find('/') != std::string::npos) {
        name.insert(0, "n");
    }
    return name;
}

std::string otherCase(FuzzedDataProvider& input, std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const bool flip = input.ConsumeBool();
        const char c = text[i];
        if (c >= 'a' && c <= 'z') {
            out += flip ? static_cast<char>(c - 'a' + 'A') : c;
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            out += flip ? static_cast<char>(c - 'A' + 'a') : c;
            ++i;
            continue;
        }
        bool paired = false;
        for (const auto& [letter, other] : kCasePairs) {
            if (text.substr(i).starts_with(letter)) {
                out += flip ? other : letter;
                i += letter.size();
                paired = true;
                break;
            }
        }
        if (!paired) {
            out += c;
            ++i;
        }
    }
    return out;
}

LayerTree::LayerTree(const FuzzDrive& drive, FuzzedDataProvider& input) : drive_(drive) {
    const int count = input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        const fs::path relative = pick(input, folders_) / entryName(input);
        const fs::path host = drive_.host() / relative;
        std::error_code error;
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            // Each file its own length, so that a file is known by its length.
            writeFile(host, entries_.size() + 1);
            break;
        case 1:
            if (fs::create_directory(host, error)) {
                folders_.push_back(relative);
            }
            break;
        default:
            fs::create_symlink(linkTarget(input, relative), host, error);
            break;
        }
        entries_.push_back(relative);
    }
}

fs::path LayerTree::linkTarget(FuzzedDataProvider& input, const fs::path& link) const {
    switch (input.ConsumeIntegralInRange(0, 12)) {
    case 0:
        return entries_.empty() ? fs::path("missing")
                                : pick(input, entries_).lexically_relative(link.parent_path());
    case 1:
        return drive_.host() / pick(input, folders_);
    case 2:
        return drive_.outside();
    case 3:
        return drive_.outside() / "secret";
    case 4:
        return drive_.outside() / "new";
    case 5:
        return upToBase(link) / "outside" / "secret";
    case 6:
        return upToBase(link);
    case 7:
        return link.filename(); // itself
    case 8:
        return "."; // the folder it lies in
    case 9:
        return drive_.outside() / "inner"; // whose ".." is the outside folder, not the link's
    case 10:
        return entries_.empty() ? fs::path("missing")
                                : throughAndUp(input, drive_.host() / pick(input, entries_));
    case 11:
        return entries_.empty()
                   ? fs::path("missing")
                   : throughAndUp(input, pick(input, entries_).lexically_relative(link.parent_path()));
    default:
        return ".."; // the folder above, or off the drive from its root
    }
}

std::string LayerTree::windowsPathOf(const fs::path& relative) {
    std::string text = "E:\\";
    bool first = true;
    for (const auto& part : relative) {
        if (part.empty()) {
            continue;
        }
        if (!first) {
            text += '\\';
        }
        text += sys::windowsName(part.string());
        first = false;
    }
    return text;
}

std::string LayerTree::pathText(FuzzedDataProvider& input) const {
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return "E:\\" + input.ConsumeRandomLengthString(24);
    case 1:
        return windowsPathOf(pick(input, folders_)) + "\\" + entryName(input);
    default:
        break;
    }
    const fs::path& relative =
        input.ConsumeBool() || entries_.empty() ? pick(input, folders_) : pick(input, entries_);
    std::string text = input.ConsumeBool() ? "e:" : "E:";
    for (const auto& part : relative) {
        if (part.empty()) {
            continue;
        }
        text += input.PickValueInArray({"\\", "/", "\\\\", "\\.\\", "\\x\\..\\"});
        text += otherCase(input, sys::windowsName(part.string()));
        text += input.PickValueInArray({"", "", ".", " ", ". .", "..."});
    }
    return text;
}

void LayerTree::swapFolderForLink(FuzzedDataProvider& input) {
    const fs::path& relative = pick(input, folders_);
    const fs::path folder = drive_.host() / relative;
    std::error_code error;
    if (relative.empty() || !fs::is_directory(fs::symlink_status(folder, error))) {
        return;
    }
    const fs::path moved = drive_.base() / ("moved-" + std::to_string(++swaps_));
    fs::rename(folder, moved, error);
    if (!error) {
        fs::create_symlink(input.ConsumeBool() ? moved : drive_.outside(), folder, error);
    }
}

} // namespace qv::fuzz
