/*
 * Finds the entries that a relative path names below a folder when names are compared by folded
 * case and by plain name, leaving out the entry the path actually resolves to. componentsBelow
 * splits the path and keeps only the components below the folder. TwinSearch walks these
 * depth-first, listing each folder and going into every matching subfolder. While the walk follows
 * the path's own resolution, the folder's find marks the entry that resolution reaches, and only
 * that entry is left out. One limit caps both the results and the folders opened.
 */
#include "platform/system/twin_paths.h"

#include "platform/system/attributes.h"
#include "platform/system/dir_listing.h"
#include "platform/system/folder.h"
#include "platform/system/paths.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <utility>

namespace qv::sys {
namespace {

bool endsInSeparator(std::string_view text) {
    return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

// The components of a relative path below the folder, as the path's resolution takes them; empty when it
// leaves the folder or names the folder itself.
std::vector<std::string> componentsBelow(std::string_view folder, std::string_view relative) {
    const std::string folderText(folder);
    const auto base = splitWindowsPath(folderText);
    const auto whole =
        splitWindowsPath(folderText + (endsInSeparator(folder) ? "" : "\\") + std::string(relative));
    // A failed split, or drive letters that differ even after folding case, gives no components.
    if (!base || !whole ||
        std::tolower(static_cast<unsigned char>(base->drive)) !=
            std::tolower(static_cast<unsigned char>(whole->drive))) {
        return {};
    }
    const std::vector<std::string>& above = base->components;
    std::vector<std::string> below = whole->components;
    // The whole path must extend the folder's components exactly. For example, folder components
    // [docs] and whole [docs, a, b] give [a, b]; a path no longer than the folder, or one that
    // parts from it, gives none.
    if (below.size() <= above.size() || !std::equal(above.begin(), above.end(), below.begin())) {
        return {};
    }
    below.erase(below.begin(), below.begin() + static_cast<std::ptrdiff_t>(above.size()));
    return below;
}

// Walks the path's components through every folder they name regardless of case, keeping track of the
// entry the path itself resolves to.
class TwinSearch {
public:
    TwinSearch(std::string folderText, std::vector<std::string> components, std::size_t limit)
        : folderText_(std::move(folderText)), components_(std::move(components)), limit_(limit),
          foldersLeft_(limit) {
        // The closing backslash lets folderText_ + path + "\\" form each subfolder's text.
        if (!endsInSeparator(folderText_)) {
            folderText_ += '\\';
        }
    }

    std::vector<std::string> run() {
        Folder folder(folderText_);
        if (folder.isOpen()) {
            visit(folder, {}, 0, true);
        }
        return std::move(found_);
    }

private:
    // Whether an entry answers to a component (given folded): it is listed under that name regardless of
    // case, or its plain name is that name.
    static bool answersTo(const std::string& listed, const std::u32string& folded) {
        // The folded forms are compared, so a listed name that matches only after plainName also
        // answers.
        return foldedName(listed) == folded || foldedName(plainName(listed)) == folded;
    }

    void visit(Folder& folder, const std::string& listedSoFar, std::size_t depth, bool onNamedWay) {
        // Every visit uses up one folder. With a limit of 2, at most two folders are listed,
        // however many matches they hold.
        if (foldersLeft_ == 0 || found_.size() >= limit_) {
            return;
        }
        --foldersLeft_;
        const std::string& component = components_[depth];
        const bool last = depth + 1 == components_.size();
        const std::u32string folded = foldedName(component);
        const std::optional<std::string> namedHost =
            onNamedWay ? folder.find(component) : std::optional<std::string>();
        const std::vector<DirEntry> entries =
            folder.list("*", Hidden | System | Directory, ListingDetail::KindOnly);
        for (const DirEntry& entry : entries) {
            // Before the last component, only folders can carry the path on; at the last one,
            // files and folders both count.
            if ((!last && (entry.attributes & Directory) == 0) || !answersTo(entry.name, folded)) {
                continue;
            }
            // An entry is the path's own resolution only when find maps its listed name to the
            // same host entry as the component. Only that entry's descendants stay on the named
            // way; under any other match, every hit is a twin.
            const bool named = namedHost && folder.find(entry.name) == namedHost;
            const std::string path = listedSoFar + entry.name;
            if (last) {
                if (!named) {
                    found_.push_back(path);
                }
            } else {
                Folder next(folderText_ + path + "\\");
                if (next.isOpen()) {
                    // The listed names are carried down, so each result reads as listed, such as
                    // "Sub\run.exe".
                    visit(next, path + "\\", depth + 1, named);
                }
            }
            // Stops as soon as the cap is met, including right after a deeper visit filled it.
            if (found_.size() >= limit_) {
                return;
            }
        }
    }

    std::string folderText_;
    const std::vector<std::string> components_;
    const std::size_t limit_;
    std::size_t foldersLeft_;
    std::vector<std::string> found_;
};

} // namespace

std::vector<std::string> twinPaths(std::string_view folder, std::string_view relative, std::size_t limit) {
    std::vector<std::string> components = componentsBelow(folder, relative);
    // A limit of zero returns nothing without opening any folder.
    if (components.empty() || limit == 0) {
        return {};
    }
    return TwinSearch(std::string(folder), std::move(components), limit).run();
}

} // namespace qv::sys
