// The Windows-world layer's promises on folder trees an input lays out (see
// layer_tree.h), checked after each step the input asks for:
// - a resolved path lies on the drive: what holds it is reached from the drive's
//   folder without leaving it, and what it names is what the kernel reaches
//   through the same links (a target is never cleaned as text);
// - every name a listing yields resolves back to an entry of the listed folder,
//   with the attributes listed for it, and two listed names never to one entry;
// - names listed side by side differ in more than case, and a listed name
//   spelt in the other case names the same entry;
// - a DOS pattern lists the names a plain reading of the pattern rules picks;
// - whatever is read, written, copied, deleted or created through the layer,
//   nothing beside the drive is read or changed, folders swapped for links
//   between the steps included.
#include "platform/system/attributes.h"
#include "platform/system/dir_listing.h"
#include "platform/system/file_identity.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/dos_pattern_reference.h"
#include "tests/fuzz/fuzz_drive.h"
#include "tests/fuzz/layer_tree.h"
#include "tests/support/host_path.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv::fuzz::check;
using qv::fuzz::FuzzDrive;
using qv::fuzz::LayerTree;

constexpr int kEveryEntry = qv::sys::Hidden | qv::sys::System | qv::sys::Directory;

bool isUnder(const fs::path& path, const fs::path& folder) {
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// What lies beside the drive: every entry with its kind, mode and bytes.
std::map<fs::path, std::string> besideTheDrive(const FuzzDrive& drive) {
    std::map<fs::path, std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(drive.base(), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path() == drive.host()) {
            it.disable_recursion_pending();
            continue;
        }
        struct stat info {};
        ::lstat(it->path().c_str(), &info);
        std::string state = std::to_string(info.st_mode) + ":";
        if (S_ISREG(info.st_mode)) {
            std::ifstream file(it->path(), std::ios::binary);
            state.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        entries[it->path()] = state;
    }
    return entries;
}

std::vector<qv::sys::DirEntry> listing(const std::string& patternPath) {
    std::vector<qv::sys::DirEntry> entries;
    qv::sys::DirListing list(patternPath, kEveryEntry);
    while (auto entry = list.next()) {
        if (entry->name != "." && entry->name != "..") {
            entries.push_back(*entry);
        }
    }
    return entries;
}

// Whether the folder holds a link listed under that name (plain, or the twin form of its host name) that
// leads off the drive, dangles or loops. A plain name may read as a twin form too: "\x01?." is listed as
// the escaped "\x01?", which is also the form a twin named "\x01?" would have.
bool isLinkOffTheDrive(const fs::path& folder, const std::string& name) {
    const std::optional<std::string> twin = qv::sys::twinHost(name);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string host = entry.path().filename().string();
        const bool listedAs =
            (twin && host == *twin) || qv::sys::sameNameIgnoringCase(qv::sys::windowsName(host), name);
        if (listedAs && entry.is_symlink(error)) {
            return true;
        }
    }
    return false;
}

// A pattern is the last component of a listing's path: it holds no separator.
std::string patternFrom(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '?');
    std::replace(text.begin(), text.end(), '/', '?');
    return text;
}

class Checker {
public:
    Checker(const FuzzDrive& drive, FuzzedDataProvider& input)
        : drive_(drive), input_(input), root_(fs::canonical(drive.host())), beside_(besideTheDrive(drive)) {}

    void resolution(const std::string& text) {
        const auto host = qv::test::hostPath(text);
        if (!host || *host == drive_.host()) {
            return;
        }
        const fs::path written = host->lexically_normal();
        check(isUnder(written, drive_.host()) && written.filename() != "..",
              "a resolved path lies on the drive", text);
        // Through the links on its way too: none leads it off the drive, not even to come back.
        std::error_code error;
        const fs::path holder = fs::weakly_canonical(host->parent_path(), error);
        check(!error || error.value() != ELOOP, "a path through a loop of links names nothing", text);
        check(error || isUnder(holder, root_), "a resolved path stays on the drive", text);
        // What the layer holds for the path is what the kernel reaches through the same links, never what a
        // link's target cleaned as text would name; and it lies on the drive.
        const auto identity = qv::sys::entryIdentity(text);
        if (identity && identity->target) {
            struct stat info {};
            check(::stat(host->c_str(), &info) == 0 && qv::sys::identityOf(info) == *identity->target,
                  "a link is followed as the kernel follows it", text);
            const fs::path reached = fs::canonical(*host, error);
            check(!error && isUnder(reached, root_), "what a path names lies on the drive", text);
        }
    }

    void listedNames(const fs::path& folder, const std::string& pattern) {
        const std::string folderText = LayerTree::windowsPathOf(folder);
        const std::vector<qv::sys::DirEntry> all = listing(folderText + "\\*");
        namesResolveBack(folderText, all);
        patternPicks(folderText, all, pattern);
    }

    void namesResolveBack(const std::string& folderText, const std::vector<qv::sys::DirEntry>& all) {
        const auto folderHost = qv::test::hostPath(folderText);
        std::set<fs::path> resolved;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::string path = folderText + "\\" + all[i].name;
            const auto host = qv::test::hostPath(path);
            if (!host && folderHost && isLinkOffTheDrive(*folderHost, all[i].name)) {
                continue; // shown, as a linked folder is, but it names nothing
            }
            check(host && folderHost && host->parent_path() == *folderHost,
                  "a listed name resolves to an entry of its folder", path);
            std::error_code error;
            check(fs::symlink_status(*host, error).type() != fs::file_type::not_found,
                  "a listed name resolves to an entry that exists", path);
            check(qv::sys::getAttributes(path) == all[i].attributes || !fs::exists(*host, error),
                  "a listed name resolves to the entry listed, with its attributes", path);
            check(resolved.insert(*host).second, "two listed names never resolve to one entry", path);
            for (std::size_t j = 0; j < i; ++j) {
                check(!qv::sys::sameNameIgnoringCase(all[i].name, all[j].name),
                      "names listed side by side differ in more than case",
                      all[j].name + " | " + all[i].name);
            }
            const std::string spelt = qv::fuzz::otherCase(input_, all[i].name);
            const bool listedAsSpelt =
                std::any_of(all.begin(), all.end(), [&](const auto& e) { return e.name == spelt; });
            check(listedAsSpelt || qv::test::hostPath(folderText + "\\" + spelt) == host,
                  "a listed name in the other case names the same entry", path + " | " + spelt);
        }
    }

    static void patternPicks(const std::string& folderText, const std::vector<qv::sys::DirEntry>& all,
                             const std::string& pattern) {
        std::vector<std::string> expected;
        for (const auto& entry : all) {
            if (qv::fuzz::dosPatternMatch(entry.name, pattern)) {
                expected.push_back(entry.name);
            }
        }
        std::vector<std::string> found;
        for (const auto& entry : listing(folderText + "\\" + pattern)) {
            found.push_back(entry.name);
        }
        check(found == expected, "a DOS pattern lists the names the pattern rules pick",
              folderText + "\\" + pattern);
    }

    void act(const LayerTree& tree) {
        const std::string path = tree.pathText(input_);
        const int kind = input_.ConsumeIntegralInRange(0, 6);
        switch (kind) {
        case 0:
            qv::sys::writeTextFile(path, "written");
            break;
        case 1:
            qv::sys::deleteFile(path);
            break;
        case 2:
            qv::sys::makeFolder(path);
            break;
        case 3:
            qv::sys::setAttributes(path, input_.ConsumeIntegralInRange(0, 63));
            break;
        case 4:
            qv::sys::copyFile(path, tree.pathText(input_), input_.ConsumeBool());
            break;
        case 5: {
            const auto line = qv::sys::readFirstLine(path);
            check(!line || line->find(FuzzDrive::kOutsideBytes) == std::string::npos,
                  "nothing beside the drive is read", path);
            break;
        }
        default: {
            auto reader = qv::sys::FileReader::open(path);
            std::string bytes(64, '\0');
            bytes.resize(reader ? reader->read(bytes.data(), bytes.size()) : 0);
            check(bytes.find(FuzzDrive::kOutsideBytes) == std::string::npos,
                  "nothing beside the drive is read", path);
            break;
        }
        }
        check(besideTheDrive(drive_) == beside_, "nothing beside the drive is changed",
              "step " + std::to_string(kind) + " on \"" + path + "\"");
    }

    void swapped() { beside_ = besideTheDrive(drive_); }

private:
    const FuzzDrive& drive_;
    FuzzedDataProvider& input_;
    fs::path root_;
    std::map<fs::path, std::string> beside_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzDrive drive;
    drive.clear();
    FuzzedDataProvider input(data, size);
    LayerTree tree(drive, input);
    Checker checker(drive, input);
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            checker.resolution(tree.pathText(input));
            break;
        case 1:
            checker.listedNames(
                tree.folders()[input.ConsumeIntegralInRange<std::size_t>(0, tree.folders().size() - 1)],
                patternFrom(input.ConsumeRandomLengthString(8)));
            break;
        case 2:
            checker.act(tree);
            break;
        default:
            tree.swapFolderForLink(input);
            checker.swapped();
            break;
        }
    }
    return 0;
}
