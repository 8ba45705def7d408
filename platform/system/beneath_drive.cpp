#include "platform/system/beneath_drive.h"

#include "platform/system/link_walk_hook.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <linux/openat2.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

using Components = std::vector<std::string>;

thread_local std::function<void(std::string_view)> linkWalkStepHook;

FileDescriptor openat2(int folder, const char* path, int flags, std::uint64_t resolve) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.resolve = resolve;
    return FileDescriptor(static_cast<int>(::syscall(SYS_openat2, folder, path, &how, sizeof how)));
}

// The components of a path text as the kernel walks them: empty ones (doubled or closing slashes) are
// nothing; "." and ".." are kept, for they are steps of the walk.
Components componentsOf(std::string_view text) {
    Components parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '/') {
            if (i > start) {
                parts.emplace_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

// The target of a link held open (O_PATH | O_NOFOLLOW); empty, with the reason in error, when it cannot be
// read whole.
std::optional<std::string> linkTarget(int link, int& error) {
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(link, "", target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
        error = length == 0 ? ENOENT : (length > 0 ? ENAMETOOLONG : errno);
        return std::nullopt;
    }
    return std::string(target, static_cast<std::size_t>(length));
}

std::optional<fs::path> reportedPath(int fd) {
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target || target[0] != '/') {
        return std::nullopt;
    }
    return fs::path(std::string(target, static_cast<std::size_t>(length)));
}

// A root's components, for stripping it off an absolute target; none when the spelling holds "..", which
// only the kernel could tell the meaning of.
std::optional<Components> rootComponents(std::string_view root) {
    Components parts = componentsOf(root);
    std::erase(parts, ".");
    if (root.empty() || root.front() != '/' || std::find(parts.begin(), parts.end(), "..") != parts.end()) {
        return std::nullopt;
    }
    return parts;
}

// What an absolute target names below the drive's root: its components after those of the root, taken
// whole; empty when the target does not begin with the root.
std::optional<Components> belowRoot(std::string_view target, const fs::path& driveRoot, int drive) {
    const Components parts = componentsOf(target);
    const auto stripped = [&](const Components& root) -> std::optional<Components> {
        // "." among the root's own components of the target is a step that stays in place.
        auto part = parts.begin();
        for (const std::string& name : root) {
            while (part != parts.end() && *part == ".") {
                ++part;
            }
            if (part == parts.end() || *part != name) {
                return std::nullopt;
            }
            ++part;
        }
        return Components(part, parts.end());
    };
    if (const auto configured = rootComponents(driveRoot.native())) {
        if (auto rest = stripped(*configured)) {
            return rest;
        }
    }
    if (const auto held = reportedPath(drive)) {
        if (const auto reported = rootComponents(held->native())) {
            return stripped(*reported);
        }
    }
    return std::nullopt;
}

bool sameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileDescriptor duplicate(int fd) {
    return FileDescriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

OpenResult failure(int error) {
    return {FileDescriptor(), error, {}};
}

// A descriptor just made by a system call, or the error of that call.
OpenResult resultOf(FileDescriptor fd) {
    const int error = fd.valid() ? 0 : errno;
    return {std::move(fd), error, {}};
}

// Whether a folder is the drive's root or lies beneath it: going up from it physically, folder by folder,
// meets the root. Going up from a folder moved off the drive since it was opened never meets it.
bool liesBeneath(int folder, const struct stat& root) {
    struct stat here {};
    if (::fstat(folder, &here) != 0) {
        return false;
    }
    FileDescriptor at;
    while (!sameEntry(here, root)) {
        FileDescriptor parent(
            ::openat(at.valid() ? at.get() : folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat above {};
        if (!parent.valid() || ::fstat(parent.get(), &above) != 0 || sameEntry(above, here)) {
            return false; // the host's own root
        }
        at = std::move(parent);
        here = above;
    }
    return true;
}

// What a walk hands out, only while the way to the folder it was opened from still holds: a folder moved off
// the drive meanwhile would hand out a place off the drive.
OpenResult handedOut(FileDescriptor fd, int drive, const FolderTrail& folder, FolderTrail trail) {
    if (!trailStillHolds(drive, folder)) {
        return failure(EXDEV);
    }
    return {std::move(fd), 0, std::move(trail)};
}

} // namespace

void setLinkWalkStepHookForTests(std::function<void(std::string_view step)> hook) {
    linkWalkStepHook = std::move(hook);
}

OpenResult openBeneath(int folder, const char* path, int flags) {
    return resultOf(openat2(folder, path, flags, RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS));
}

OpenResult openOnDrive(int drive, const fs::path& driveRoot, const FolderTrail& from, int fromFd,
                       std::string_view path, int flags) {
    FileDescriptor at = duplicate(fromFd);
    if (!at.valid()) {
        return failure(errno);
    }
    FolderTrail way = from;
    // The steps still to take, the next one last.
    Components pending = componentsOf(path);
    std::reverse(pending.begin(), pending.end());
    int links = 0;
    std::size_t linkComponents = 0;
    while (!pending.empty()) {
        const std::string step = std::move(pending.back());
        pending.pop_back();
        if (linkWalkStepHook) {
            linkWalkStepHook(step);
        }
        if (step == ".") {
            continue;
        }
        if (step == "..") {
            // Judged against the folder the way came from, never by where ".." happens to lead now: a folder
            // the walk went through may have been moved off the drive since, and ".." from it then leads off
            // it.
            if (!way->above) {
                return failure(EXDEV);
            }
            FileDescriptor above(::openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            struct stat reached {};
            if (!above.valid() || ::fstat(above.get(), &reached) != 0) {
                return failure(errno);
            }
            if (identityOf(reached) != way->above->folder) {
                return failure(EXDEV);
            }
            at = std::move(above);
            way = way->above;
            continue;
        }
        FileDescriptor entry(::openat(at.get(), step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (!entry.valid() || ::fstat(entry.get(), &info) != 0) {
            return failure(errno);
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinksOnAPath) {
                return failure(ELOOP);
            }
            int error = 0;
            const auto target = linkTarget(entry.get(), error);
            if (!target) {
                return failure(error);
            }
            Components next;
            if (target->front() == '/') {
                auto below = belowRoot(*target, driveRoot, drive);
                if (!below) {
                    return failure(EXDEV);
                }
                next = std::move(*below);
                at = duplicate(drive);
                if (!at.valid()) {
                    return failure(errno);
                }
                way = rootOf(way);
            } else {
                next = componentsOf(*target);
            }
            // A target that ends in a slash names a folder, as "." after it does.
            if (target->back() == '/') {
                next.emplace_back(".");
            }
            linkComponents += next.size();
            if (linkComponents > kMaxLinkComponents) {
                return failure(ELOOP);
            }
            pending.insert(pending.end(), std::make_move_iterator(next.rbegin()),
                           std::make_move_iterator(next.rend()));
            continue;
        }
        if (!pending.empty()) {
            if (!S_ISDIR(info.st_mode)) {
                return failure(ENOTDIR);
            }
            at = std::move(entry);
            way = trailBelow(way, step, info);
            continue;
        }
        // The last step: opened as asked, and only if it is still the entry just looked at, not a link put
        // in its place meanwhile.
        FileDescriptor opened(::openat(at.get(), step.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
        struct stat now {};
        if (!opened.valid() || ::fstat(opened.get(), &now) != 0) {
            return failure(errno);
        }
        if (!sameEntry(now, info)) {
            return failure(ELOOP);
        }
        return handedOut(std::move(opened), drive, way, trailBelow(way, step, now));
    }
    // The walk ended on a folder (the path's last step was "." or "..", or a link led to a folder).
    FileDescriptor folder(::openat(at.get(), ".", flags | O_CLOEXEC));
    if (!folder.valid()) {
        return failure(errno);
    }
    return handedOut(std::move(folder), drive, way, way);
}

OpenResult enterOnDrive(int drive, const fs::path& driveRoot, const FolderTrail& from, int fromFd,
                        const std::string& name) {
    constexpr int kFolderFlags = O_PATH | O_DIRECTORY;
    OpenResult plain = resultOf(openat2(fromFd, name.c_str(), kFolderFlags,
                                        RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS));
    if (!plain.fd.valid()) {
        return plain.error == ELOOP ? openOnDrive(drive, driveRoot, from, fromFd, name, kFolderFlags)
                                    : std::move(plain);
    }
    struct stat info {};
    if (::fstat(plain.fd.get(), &info) != 0) {
        return failure(errno);
    }
    FolderTrail trail = trailBelow(from, name, info);
    return handedOut(std::move(plain.fd), drive, trail, trail);
}

bool liesBeneathDrive(int folder, int drive) {
    struct stat root {};
    return ::fstat(drive, &root) == 0 && liesBeneath(folder, root);
}

std::optional<fs::path> reportedFolderPath(int folder, int drive) {
    const auto path = reportedPath(folder);
    const auto root = reportedPath(drive);
    if (!path || !root) {
        return std::nullopt;
    }
    const auto [end, rest] = std::mismatch(root->begin(), root->end(), path->begin(), path->end());
    if (end != root->end()) {
        return std::nullopt;
    }
    // A folder deleted or moved since it was opened is reported by a text that no longer leads to it.
    const FileDescriptor named =
        openat2(AT_FDCWD, path->c_str(), O_PATH | O_DIRECTORY, RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS);
    struct stat held {};
    struct stat now {};
    if (!named.valid() || ::fstat(named.get(), &now) != 0 || ::fstat(folder, &held) != 0 ||
        !sameEntry(now, held)) {
        return std::nullopt;
    }
    return path;
}

} // namespace qv::sys
