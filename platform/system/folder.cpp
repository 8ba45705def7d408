/*
 * Resolves Windows folder paths beneath a configured drive's root folder and holds each folder
 * open by descriptor. Lookups, listings, status, opening, attributes and deletion all act through
 * that descriptor. A folder's names are read with getdents64 into a shared, unchanging FolderView
 * that maps Windows names and folded names to host names. view() can reuse a per-thread cache of
 * recent views, keyed by device and inode, while the folder's modification and change times are
 * unchanged; lookUp reads the folder again once when a name is not found. Links are followed
 * through openHost, and what they lead to is kept in followed_ until the folder's times or the
 * link itself change. Calls that change names (openForWriting, deleteFile, makeFolder) call
 * namesChanged, so neither the held view nor the cached one is used again.
 */
#include "platform/system/folder.h"

#include "platform/system/attributes.h"
#include "platform/system/beneath_drive.h"
#include "platform/system/dos_attributes.h"
#include "platform/system/drive_root.h"
#include "platform/system/drives.h"
#include "platform/system/paths.h"
#include "platform/system/self.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <map>
#include <memory>
#include <numeric>
#include <sys/vfs.h>
#include <unistd.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

// A name as the host lists it, with the kind of entry it gave.
struct HostName {
    std::string name;
    // A DT_ value, which is DT_UNKNOWN when the file system gives no kind; readView looks at such
    // entries with fstatat.
    unsigned char type;
};

// Reads every name of an open folder but "." and ".."; false when the listing broke off.
bool readHostNames(int folder, std::vector<HostName>& names) {
    // Opening "." anew gives the listing its own open file and read offset, starting at the
    // beginning and leaving the held folder's descriptor untouched.
    const FileDescriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.valid()) {
        return false;
    }
    // Aligned for dirent64 because records are cast in place; getdents64 is called again and again
    // until it returns 0.
    alignas(dirent64) char buffer[32 * 1024];
    for (;;) {
        const ssize_t got = ::getdents64(listing.get(), buffer, sizeof buffer);
        // 0 is the end of the listing, so the listing is complete; a negative result leaves in
        // names whatever was read so far and reports the listing as incomplete.
        if (got <= 0) {
            return got == 0;
        }
        for (ssize_t offset = 0; offset < got;) {
            const auto* item = reinterpret_cast<const dirent64*>(buffer + offset);
            // Records vary in length, so d_reclen is the step to the next one.
            offset += item->d_reclen;
            const std::string_view name = item->d_name;
            if (name != "." && name != "..") {
                names.push_back({std::string(name), item->d_type});
            }
        }
    }
}

// Whether a listing gives exactly the names and kinds an earlier view was made of, so that the view
// still holds. Links are looked at anew every time: where they lead may have changed.
bool sameNames(const std::vector<HostName>& names, const std::vector<ViewEntry>& view) {
    // Names are compared position by position, so the same names in another order count as a
    // change and a fresh view is built.
    if (names.size() != view.size()) {
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const unsigned char type = names[i].type;
        // An entry that is a link or of unknown kind always fails the comparison, so such a folder
        // gets a new view on every read; followLink's cache spares re-opening links that have not
        // changed.
        if (type == DT_LNK || type == DT_UNKNOWN || type != view[i].hostType ||
            names[i].name != view[i].host) {
            return false;
        }
    }
    return true;
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

// The index maps hold views into entries, which is const and never moved once made; emplace keeps
// the first index when a key repeats.
FolderView::FolderView(std::vector<ViewEntry> listed) : entries(std::move(listed)) {
    byName.reserve(entries.size());
    byFolded.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        byName.emplace(entries[i].name, i);
        byFolded.emplace(entries[i].folded, i);
    }
}

// On failure fd_ is reset so isOpen() is false; descend may have set missing_ on the way.
Folder::Folder(std::string_view winFolder) {
    const auto parts = splitWindowsPath(winFolder);
    if (!parts || !openComponents(parts->drive, parts->components, parts->components.size())) {
        fd_.reset();
    }
}

// Every component but the last is opened. Example: "E:\a\b.txt" has components {a, b.txt}, so
// depth is 1, folder a is opened and leaf is "b.txt". "E:\" has no components and gives the drive
// root with leaf "". leaf stays "" on any failure.
Folder Folder::holding(std::string_view winPath, std::string& leaf) {
    Folder folder;
    leaf.clear();
    const auto parts = splitWindowsPath(winPath);
    if (!parts) {
        return folder;
    }
    const std::size_t depth = parts->components.empty() ? 0 : parts->components.size() - 1;
    if (!folder.openComponents(parts->drive, parts->components, depth)) {
        folder.fd_.reset();
        return folder;
    }
    if (!parts->components.empty()) {
        leaf = parts->components.back();
    }
    return folder;
}

bool Folder::openComponents(char letter, const std::vector<std::string>& components, std::size_t depth) {
    const auto drive = configuredDrive(letter);
    if (!drive) {
        return false;
    }
    // drive_ is shared with every sub() made from this folder, so they all resolve against one
    // open drive root.
    driveRoot_ = drive->root;
    drive_ = std::make_shared<const FileDescriptor>(openDriveRoot(*drive));
    // A drive whose folder is gone (a device pulled out) is no drive.
    struct stat root {};
    if (!drive_->valid() || ::fstat(drive_->get(), &root) != 0) {
        return false;
    }
    trail_ = trailOfRoot(root);
    // fd_ starts as a duplicate of the drive descriptor, so replacing fd_ while descending never
    // closes the shared drive_.
    fd_.reset(::fcntl(drive_->get(), F_DUPFD_CLOEXEC, 0));
    // The loop stops at once when the duplicate failed, and the return then reports failure
    // through fd_.valid().
    for (std::size_t i = 0; i < depth && fd_.valid(); ++i) {
        if (!descend(components[i])) {
            return false;
        }
    }
    return fd_.valid();
}

// On any failure fd_, relative_ and trail_ stay as they were. missing_ is set only when the name
// is absent from the view, not when entering it fails.
bool Folder::descend(std::string_view component) {
    const ViewEntry* entry = lookUp(component);
    if (entry == nullptr) {
        missing_ = true;
        return false;
    }
    OpenResult next = enterEntry(*entry);
    if (!next.fd.valid()) {
        return false;
    }
    // Host names are joined by '/': entering "a" and then "b" gives "a/b".
    relative_ += relative_.empty() ? entry->host : '/' + entry->host;
    fd_ = std::move(next.fd);
    trail_ = std::move(next.trail);
    // The view and the followed links belonged to the folder just left; clearing viewRead_ makes
    // the next lookUp get the new folder's view, perhaps from recentViews.
    view_.reset();
    followed_.clear();
    viewRead_ = false;
    return true;
}

// The child shares the drive descriptor but reads its own view and follows its own links; this
// folder is left as it was.
Folder Folder::sub(std::string_view name) {
    Folder child;
    const ViewEntry* entry = lookUp(name);
    if (entry == nullptr) {
        child.missing_ = true;
        return child;
    }
    OpenResult entered = enterEntry(*entry);
    if (!entered.fd.valid()) {
        return child;
    }
    child.drive_ = drive_;
    child.fd_ = std::move(entered.fd);
    child.driveRoot_ = driveRoot_;
    child.relative_ = relative_.empty() ? entry->host : relative_ + '/' + entry->host;
    child.trail_ = std::move(entered.trail);
    return child;
}

OpenResult Folder::enterEntry(const ViewEntry& entry) const {
    return enterOnDrive(driveFd(), driveRoot_, trail_, fd_.get(), entry.host);
}

fs::path Folder::host() const {
    return relative_.empty() ? driveRoot_ : driveRoot_ / relative_;
}

// An entry of this folder by its host name. The kernel follows the links on its way while they stay below
// the folder; one that leads above it or names a place by its absolute path is followed step by step
// beneath the drive, as the kernel would follow it, so that it may reach anywhere on the drive and nowhere
// else.
OpenResult Folder::openHost(const std::string& hostName, int flags) const {
    OpenResult beneath = openBeneath(fd_.get(), hostName.c_str(), flags);
    // Only EXDEV from the open beneath the folder leads to the step-by-step walk on the drive; any
    // other error is returned as it is.
    if (beneath.fd.valid() || beneath.error != EXDEV) {
        return beneath;
    }
    return openOnDrive(driveFd(), driveRoot_, trail_, fd_.get(), hostName, flags);
}

bool Folder::stillOnDrive() const {
    return isOpen() && liesBeneathDrive(fd_.get(), driveFd());
}

std::optional<fs::path> Folder::reportedPath() const {
    return isOpen() ? reportedFolderPath(fd_.get(), driveFd()) : std::nullopt;
}

// A cached result is reused only while the link's inode and change time are unchanged. followed_
// is mutable so that the const readView can fill it, and the returned reference lasts until
// followed_ is cleared.
const Folder::FollowedLink& Folder::followLink(const std::string& hostName, const struct stat& link) const {
    const auto known = followed_.find(hostName);
    if (known != followed_.end() && known->second.inode == link.st_ino &&
        sameTime(known->second.changed, link.st_ctim)) {
        return known->second;
    }
    FollowedLink followed{link.st_ino, link.st_ctim, 0, {}};
    const OpenResult target = openHost(hostName, O_PATH);
    if (!target.fd.valid() || ::fstat(target.fd.get(), &followed.target) != 0) {
        // The error is that of fstat when the target opened, else that of the open; ENOENT means a
        // dangling link.
        followed.error = target.fd.valid() ? errno : target.error;
    }
    return followed_.insert_or_assign(hostName, followed).first->second;
}

// Reads the names of a folder and gives each its Windows name; the earlier view itself when its names
// are all still there, unchanged.
Folder::View Folder::readView(bool& complete, const View& previous) const {
    std::vector<HostName> names;
    // An incomplete listing still gives a view, but view() does not remember it in recentViews.
    complete = readHostNames(fd_.get(), names);
    if (complete && previous && sameNames(names, previous->entries)) {
        // Returning the very same object means no indexes are rebuilt and every holder keeps
        // resolving through one view.
        return previous;
    }
    std::vector<ViewEntry> entries;
    entries.reserve(names.size());
    for (HostName& host : names) {
        // isFolder comes from DT_DIR here; for links and unknown kinds it is settled below from
        // what the entry leads to.
        ViewEntry entry{std::move(host.name), {}, {}, host.type == DT_DIR, true, host.type};
        entry.name = windowsName(entry.host);
        // An entry of unknown kind takes the same path: following an entry that is no link reaches
        // the entry itself, so isFolder still comes out right.
        if (host.type == DT_LNK || host.type == DT_UNKNOWN) {
            struct stat link {};
            const FollowedLink* target = nullptr;
            int error = 0;
            if (::fstatat(fd_.get(), entry.host.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0) {
                target = &followLink(entry.host, link);
                error = target->error;
            } else {
                // fstatat failing with ENOENT (the entry removed since it was listed) drops the
                // entry just as a dangling link does.
                error = errno;
            }
            if (error == 0) {
                entry.isFolder = S_ISDIR(target->target.st_mode);
            } else if (error == ENOENT) {
                continue; // a link to nothing names nothing
            } else {
                entry.reachable = false; // off the drive, or round in a loop
            }
        }
        entry.folded = foldedName(entry.name);
        entries.push_back(std::move(entry));
    }
    // Plain names that match regardless of case (names that differ only in case or in trailing dots and
    // blanks): the first in byte order keeps the plain name, the others get their twin forms.
    std::vector<std::size_t> order(entries.size());
    // Entries are sorted by folded name and then by host bytes. Example: "READ.ME" and "Read.me"
    // fold alike; 'E' (0x45) sorts before 'e' (0x65), so READ.ME keeps its name and Read.me gets
    // its twin form.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&entries](std::size_t a, std::size_t b) {
        const ViewEntry& x = entries[a];
        const ViewEntry& y = entries[b];
        return x.folded != y.folded ? x.folded < y.folded : x.host < y.host;
    });
    std::u32string ownerFolded;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ViewEntry& entry = entries[order[i]];
        // Each entry is compared with the first of its run, so the second and third of three
        // matching names both get twin names.
        if (i > 0 && entry.folded == ownerFolded) {
            entry.name = twinName(entry.host);
            entry.folded = foldedName(entry.name);
        } else {
            ownerFolded = entry.folded;
        }
    }
    return std::make_shared<const FolderView>(std::move(entries));
}

namespace {

// The views of the folders read lately, each with the folder's change times as they were then. A path is
// resolved through a folder whose names have not changed since without reading them again; a listing
// always reads them anew. The least recently used one makes room for a new one, so the folders a walk
// passes through on its way down (the drive's root above all) stay while it lists one folder after another.
struct RecentView {
    // The folder's mtime and ctime when the view was read; the view is reused only while both are
    // unchanged.
    timespec modified;
    timespec changed;
    std::shared_ptr<const FolderView> view;
    // A stamp from viewUses; the smallest one marks the least recently used view.
    std::uint64_t used = 0;
};
using FolderKey = std::pair<dev_t, ino_t>;
constexpr std::size_t kRecentViews = 64;
// The cache is thread_local, so each thread keeps its own 64 views and needs no lock.
thread_local std::map<FolderKey, RecentView> recentViews;
thread_local std::uint64_t viewUses = 0;

void rememberView(const FolderKey& key, const struct stat& info, std::shared_ptr<const FolderView> view) {
    // A view is evicted only for a key not yet present, found by a linear scan over at most 64
    // entries.
    if (recentViews.size() >= kRecentViews && !recentViews.contains(key)) {
        recentViews.erase(
            std::min_element(recentViews.begin(), recentViews.end(),
                             [](const auto& a, const auto& b) { return a.second.used < b.second.used; }));
    }
    // Taking the next stamp marks the view as the most recently used.
    recentViews[key] = {info.st_mtim, info.st_ctim, std::move(view), ++viewUses};
}

} // namespace

const FolderView& Folder::view(bool mayReuse) {
    // The view is read at most once until descend, namesChanged, list or lookUp's second attempt
    // clears viewRead_.
    if (viewRead_) {
        return *view_;
    }
    viewRead_ = true;
    struct stat info {};
    // When fstat fails, the cache is neither consulted nor filled and followed_ is cleared.
    const bool known = ::fstat(fd_.get(), &info) == 0;
    const FolderKey key(info.st_dev, info.st_ino);
    const auto recent = known ? recentViews.find(key) : recentViews.end();
    // Links followed before the folder's times changed may now lead elsewhere, so they are
    // forgotten.
    if (!known || !sameTime(followedModified_, info.st_mtim) || !sameTime(followedChanged_, info.st_ctim)) {
        followed_.clear();
        followedModified_ = info.st_mtim;
        followedChanged_ = info.st_ctim;
    }
    View previous = view_;
    if (recent != recentViews.end()) {
        // A cached view counts as used even when it is too old to reuse.
        recent->second.used = ++viewUses;
        if (mayReuse && sameTime(recent->second.modified, info.st_mtim) &&
            sameTime(recent->second.changed, info.st_ctim)) {
            view_ = recent->second.view;
            readComplete_ = true;
            viewReadNow_ = false;
            return *view_;
        }
        if (!previous) {
            // Handing the cached view to readView lets a change of times with the same names end
            // in the same view object.
            previous = recent->second.view;
        }
    }
    view_ = readView(readComplete_, previous);
    viewReadNow_ = true;
    // Only complete views are remembered, so after a broken listing the next view() reads the
    // folder again.
    if (known && readComplete_) {
        rememberView(key, info, view_);
    }
    return *view_;
}

const ViewEntry* Folder::lookUp(std::string_view name) {
    const bool readBefore = viewRead_;
    // The first attempt may use a kept view. When the name is not found, the second attempt reads
    // the folder anew, unless this very call has just read it from the folder.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1) {
            // Names read by an earlier call, or kept from an earlier look, may have changed since.
            if (!readBefore && viewReadNow_) {
                break;
            }
            viewRead_ = false;
        }
        const FolderView& current = view(attempt == 0);
        // An exact listed name wins over one that matches only when folded.
        if (const auto exact = current.byName.find(name); exact != current.byName.end()) {
            return &current.entries[exact->second];
        }
        if (const auto folded = current.byFolded.find(foldedName(name)); folded != current.byFolded.end()) {
            return &current.entries[folded->second];
        }
    }
    return nullptr;
}

std::optional<std::string> Folder::find(std::string_view name) {
    const ViewEntry* entry = lookUp(name);
    return entry ? std::optional<std::string>(entry->host) : std::nullopt;
}

std::string Folder::nameForNew(std::string_view name) {
    // The name is not checked against existing entries here; makeFolder checks with lookUp first.
    return hostName(name);
}

// After a change of this program's own to the folder's names, nothing read of them before counts.
void Folder::namesChanged() {
    // Only this thread's cached view of the folder is erased.
    viewRead_ = false;
    struct stat info {};
    if (::fstat(fd_.get(), &info) == 0) {
        recentViews.erase({info.st_dev, info.st_ino});
    }
}

std::vector<DirEntry> Folder::list(std::string_view pattern, int filter, ListingDetail detail) {
    // A listing always reads the folder anew, and the result becomes the held view.
    viewRead_ = false;
    const std::u32string foldedPattern = foldedName(pattern);
    std::vector<std::pair<const ViewEntry*, int>> found;
    for (const ViewEntry& entry : view(false).entries) {
        if (!matchesFoldedPattern(entry.folded, foldedPattern)) {
            continue;
        }
        // Without Attributes detail, entries get only Directory or Normal, and so do unreachable
        // ones; when attributesOfHost fails, the entry is dropped.
        std::optional<int> attributes = entry.isFolder ? Directory : Normal;
        if (detail == ListingDetail::Attributes && entry.reachable) {
            attributes = attributesOfHost(entry.host);
        }
        if (attributes && passesAttributeFilter(*attributes, filter)) {
            found.emplace_back(&entry, *attributes);
        }
    }
    // Sorting by folded name and then by listed name gives an order that does not depend on the
    // host's listing order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first->folded != b.first->folded ? a.first->folded < b.first->folded
                                                  : a.first->name < b.first->name;
    });
    std::vector<DirEntry> entries;
    entries.reserve(found.size());
    for (const auto& [entry, attributes] : found) {
        entries.push_back({entry->name, attributes});
    }
    return entries;
}

std::optional<struct stat> Folder::status(std::string_view name) {
    struct stat info {};
    if (name.empty()) {
        return ::fstat(fd_.get(), &info) == 0 ? std::optional(info) : std::nullopt;
    }
    const ViewEntry* entry = lookUp(name);
    if (entry == nullptr || ::fstatat(fd_.get(), entry->host.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    // A link's own status is never returned: a dangling link, or one that leads off the drive,
    // gives nothing.
    if (S_ISLNK(info.st_mode)) {
        const FileDescriptor target = openHost(entry->host, O_PATH).fd;
        if (!target.valid() || ::fstat(target.get(), &info) != 0) {
            return std::nullopt;
        }
        return info;
    }
    return info;
}

FileDescriptor Folder::open(std::string_view name, int flags) {
    if (name.empty()) {
        // An empty name reopens the folder itself with the caller's flags.
        return FileDescriptor(::openat(fd_.get(), ".", flags | O_CLOEXEC));
    }
    const ViewEntry* entry = lookUp(name);
    return entry ? openHost(entry->host, flags).fd : FileDescriptor();
}

FileDescriptor Folder::openForWriting(std::string_view name, mode_t mode) {
    if (name.empty()) {
        return FileDescriptor();
    }
    const ViewEntry* entry = lookUp(name);
    // A name that is not present is created under the host name nameForNew gives.
    const std::string host = entry ? entry->host : nameForNew(name);
    struct stat info {};
    // A link found in the entry's place is removed first; when removing it fails, nothing is
    // opened.
    if (::fstatat(fd_.get(), host.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode) &&
        ::unlinkat(fd_.get(), host.c_str(), 0) != 0) {
        return FileDescriptor();
    }
    // Not even a link put in its place meanwhile is followed; nor does a named pipe block the open.
    FileDescriptor fd(
        ::openat(fd_.get(), host.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    // Anything that is not a regular file, such as a named pipe or a device, is closed and
    // reported as failure.
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileDescriptor();
    }
    // Called after every successful open, whether the file was created or already existed.
    namesChanged();
    return fd;
}

std::optional<std::int64_t> Folder::fileLength(std::string_view name) {
    const auto info = status(name);
    if (!info || !S_ISREG(info->st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(info->st_size);
}

// An empty name gives the folder itself with isLink false. A dangling or unreachable link gives
// isLink true with no target.
std::optional<EntryIdentity> Folder::identity(std::string_view name) {
    struct stat info {};
    EntryIdentity identity;
    if (name.empty()) {
        if (::fstat(fd_.get(), &info) != 0) {
            return std::nullopt;
        }
    } else {
        const ViewEntry* entry = lookUp(name);
        if (entry == nullptr || ::fstatat(fd_.get(), entry->host.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return std::nullopt;
        }
        identity.isLink = S_ISLNK(info.st_mode);
        if (identity.isLink) {
            const FollowedLink& target = followLink(entry->host, info);
            if (target.error != 0) {
                return identity;
            }
            info = target.target;
        }
    }
    identity.target = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return identity;
}

bool Folder::onFat(dev_t device, int fd) {
    // device_ starts empty, so the first call always asks the host; after that, statfs runs again
    // only when the device differs from the last one asked about.
    if (device_ != device) {
        struct statfs info {};
        device_ = device;
        onFat_ = ::fstatfs(fd, &info) == 0 && info.f_type == MSDOS_SUPER_MAGIC;
    }
    return onFat_;
}

std::optional<int> Folder::attributesOfHost(const std::string& hostName) {
    // An empty name duplicates the folder's descriptor, so the folder's own attributes are read
    // through a handle of their own.
    const FileDescriptor entry = hostName.empty() ? FileDescriptor(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0))
                                                  : openHost(hostName, O_PATH).fd;
    struct stat info {};
    if (!entry.valid() || ::fstat(entry.get(), &info) != 0) {
        return std::nullopt;
    }
    return readDosAttributes(handlePath(entry.get()), info, onFat(info.st_dev, entry.get()));
}

std::optional<int> Folder::attributes(std::string_view name) {
    if (name.empty()) {
        return attributesOfHost({});
    }
    const ViewEntry* entry = lookUp(name);
    return entry ? attributesOfHost(entry->host) : std::nullopt;
}

bool Folder::setAttributes(std::string_view name, int attributes) {
    std::string hostName;
    if (!name.empty()) {
        const ViewEntry* entry = lookUp(name);
        if (entry == nullptr) {
            return false;
        }
        hostName = entry->host;
    }
    const FileDescriptor entry = hostName.empty() ? FileDescriptor(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0))
                                                  : openHost(hostName, O_PATH).fd;
    struct stat info {};
    // Attributes are not written once the folder has moved off its drive.
    if (!entry.valid() || ::fstat(entry.get(), &info) != 0 || !stillOnDrive()) {
        return false;
    }
    return writeDosAttributes(handlePath(entry.get()), info, onFat(info.st_dev, entry.get()), attributes);
}

bool Folder::deleteFile(std::string_view name) {
    const ViewEntry* entry = name.empty() ? nullptr : lookUp(name);
    struct stat info {};
    if (entry == nullptr || ::fstatat(fd_.get(), entry->host.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(info.st_mode)) {
        return false;
    }
    // A link is deleted without its attributes being checked; a file whose attributes cannot be
    // read is not refused for that.
    if (!S_ISLNK(info.st_mode)) {
        const auto attributes = attributesOfHost(entry->host);
        if ((attributes && (*attributes & ReadOnly) != 0) || isOwnProgramFile(info)) {
            return false;
        }
    }
    const std::string host = entry->host;
    if (!stillOnDrive()) {
        return false;
    }
    // The view is marked stale before unlinkat, so it is stale even when the unlink fails.
    namesChanged();
    return ::unlinkat(fd_.get(), host.c_str(), 0) == 0;
}

bool Folder::makeFolder(std::string_view name) {
    // Fails when lookUp finds a name that matches regardless of case; the mode 0777 is reduced by
    // the process umask.
    if (name.empty() || lookUp(name) != nullptr) {
        return false;
    }
    namesChanged();
    return ::mkdirat(fd_.get(), nameForNew(name).c_str(), 0777) == 0;
}

} // namespace qv::sys
