#pragma once
// A folder of a drive, resolved once beneath the drive's own folder and then held open. Its listings and
// every call on one of its entries act through that handle, never through the path text again, so a link
// put in the place of the folder (or of anything above it) meanwhile cannot lead them elsewhere.

#include "platform/system/dir_listing.h"
#include "platform/system/file_descriptor.h"
#include "platform/system/files.h"
#include "platform/system/folder_trail.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv::sys {

struct OpenResult;

// One entry of a folder as Windows sees it: its host name, the name it is listed under, that name folded
// for case-insensitive comparisons, and what it is on the host.
struct ViewEntry {
    std::string host;
    std::string name;
    std::u32string folded;
    bool isFolder = false;
    // False for a link that leads off the drive or round in a loop: it is listed, and names nothing.
    bool reachable = true;
    // The kind of entry the host's listing gave (a DT_ value).
    unsigned char hostType = 0;
};

// A folder's entries as last read, with their indexes by listed name and by folded name. Shared, never
// changed once made: every holder of the folder resolves through the same one.
struct FolderView {
    explicit FolderView(std::vector<ViewEntry> listed);
    FolderView(const FolderView&) = delete;
    FolderView& operator=(const FolderView&) = delete;

    const std::vector<ViewEntry> entries;
    std::unordered_map<std::string_view, std::size_t> byName;
    std::unordered_map<std::u32string_view, std::size_t> byFolded;
};

class Folder {
public:
    // Resolves a Windows folder path ("E:\", "E:\dir\", "e:\DIR"). A folder that a path cannot reach (no
    // such drive or folder, a name no Windows name can hold, links leading off the drive) is not open.
    explicit Folder(std::string_view winFolder);

    // The folder that holds the entry winPath names; leaf gets the entry's Windows name, "" when the path
    // names the folder itself (a drive root).
    static Folder holding(std::string_view winPath, std::string& leaf);

    Folder(Folder&&) noexcept = default;
    Folder& operator=(Folder&&) noexcept = default;

    bool isOpen() const { return fd_.valid(); }

    // Goes down into a sub-folder by its Windows name; on failure the folder stays where it was.
    bool enter(std::string_view name) { return descend(name); }
    // The sub-folder of that Windows name, entered from this folder, which stays as it is; not open when
    // there is none, or it no longer lies where its way from the drive's root leads.
    Folder sub(std::string_view name);
    // Whether a folder that could not be opened is missing on the way, rather than out of reach.
    bool missing() const { return missing_; }
    bool isDriveRoot() const { return isOpen() && relative_.empty(); }
    int fd() const { return fd_.get(); }
    // Whether the folder still lies beneath its drive's root, as it did when it was reached. One moved off
    // the drive since does not: nothing is deleted or changed through it then, and no file of it is handed
    // to a remedy. Found by going up from the folder, so asked where a remedy acts, not of every file.
    bool stillOnDrive() const;
    // The host path the folder was reached by.
    std::filesystem::path host() const;
    // The host path the kernel reports for the folder held open, when it lies beneath the drive's root and
    // names this very folder now; for handing the folder to a program that takes a path.
    std::optional<std::filesystem::path> reportedPath() const;

    // The entries whose Windows names match the DOS pattern and the attribute filter, in listing order,
    // "." and ".." left to the caller. The folder's view of its names is renewed on the way.
    std::vector<DirEntry> list(std::string_view pattern, int filter, ListingDetail detail);

    // Whether the folder's names were last read to their end.
    bool readComplete() const { return readComplete_; }

    // The host name of the entry a Windows name stands for in this folder: the entry listed under that name
    // exactly, else the one listed under it regardless of case. Empty when there is none.
    std::optional<std::string> find(std::string_view name);

    // The host name under which a new entry of that Windows name is made.
    static std::string nameForNew(std::string_view name);

    // The host status of an entry ("" for the folder itself); a link on the drive is followed beneath it.
    std::optional<struct stat> status(std::string_view name);

    // Opens an entry with the given open flags; a link is followed only while it stays on the drive, and
    // never for a writer (see openForWriting).
    FileDescriptor open(std::string_view name, int flags);

    // Opens or creates a regular file for writing. A link in its place is removed and a file made anew: a
    // writer never writes through a link.
    FileDescriptor openForWriting(std::string_view name, mode_t mode);

    // Length of a file; empty when it is missing or no regular file.
    std::optional<std::int64_t> fileLength(std::string_view name);

    // What the entry is on the host ("" for the folder itself).
    std::optional<EntryIdentity> identity(std::string_view name);

    // The DOS attributes of an entry ("" for the folder itself), and setting them.
    std::optional<int> attributes(std::string_view name);
    bool setAttributes(std::string_view name, int attributes);

    // Deletes a file (a link itself, never what it leads to); fails on read-only files, folders, missing
    // files and the running program's own file.
    bool deleteFile(std::string_view name);
    // Creates a folder; fails when the name is taken.
    bool makeFolder(std::string_view name);

    // Whether an entry of this folder, on the given device and held open by fd, lies on a FAT medium, whose
    // attributes its driver keeps. Asked of the host once per device.
    bool onFat(dev_t device, int fd);

private:
    Folder() = default;
    bool openComponents(char letter, const std::vector<std::string>& components, std::size_t depth);
    bool descend(std::string_view component);
    OpenResult enterEntry(const ViewEntry& entry) const;
    int driveFd() const { return drive_ ? drive_->get() : -1; }
    using View = std::shared_ptr<const FolderView>;
    View readView(bool& complete, const View& previous) const;
    // Where a link of this folder leads: followed once while the folder is held, and again only when the link
    // itself has changed (another inode, or another change time).
    struct FollowedLink {
        ino_t inode;
        timespec changed;
        int error;
        struct stat target;
    };
    const FollowedLink& followLink(const std::string& hostName, const struct stat& link) const;
    const FolderView& view(bool mayReuse);
    void namesChanged();
    const ViewEntry* lookUp(std::string_view name);
    OpenResult openHost(const std::string& hostName, int flags) const;
    std::optional<int> attributesOfHost(const std::string& hostName);

    // The drive's folder, shared by the folders entered one from another.
    std::shared_ptr<const FileDescriptor> drive_;
    FileDescriptor fd_;
    std::filesystem::path driveRoot_;
    // The host path below the drive's folder that the folder was reached by: kept as text, since a path
    // object would take the whole of it apart again at every step down.
    std::string relative_;
    // The way the folder was reached from the drive's root, as the host has it.
    FolderTrail trail_;
    // The folder's names as last read.
    View view_;
    // The links followed while the folder is held, by host name (at most one for each of its names), and the
    // folder's own change times when they were: a change to its names may change where they lead.
    mutable std::unordered_map<std::string, FollowedLink> followed_;
    timespec followedModified_{};
    timespec followedChanged_{};
    bool viewRead_ = false;
    // Whether the view was read from the folder itself rather than kept from an earlier look.
    bool viewReadNow_ = false;
    bool readComplete_ = false;
    // Whether opening stopped at a folder that is not there (rather than one that cannot be reached).
    bool missing_ = false;
    std::optional<dev_t> device_;
    bool onFat_ = false;
};

} // namespace qv::sys
