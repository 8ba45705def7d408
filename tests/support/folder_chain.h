#pragma once
// A chain of nested folders of one name, made one below the other through
// handles, since its host path may be longer than a path text can be.
// Standard library and POSIX only: the layer's tests and the scan's share it.
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {

class FolderChain {
public:
    // Makes depth folders named name below the folder top; the deepest is held open.
    FolderChain(const std::filesystem::path& top, int depth, const std::string& name = "a")
        : top_(top), name_(name), fd_(::open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
        for (int i = 0; i < depth; ++i) {
            if (::mkdirat(fd_, name.c_str(), 0755) != 0) {
                throw std::runtime_error("cannot make the chain's folder " + std::to_string(i));
            }
            below(name);
        }
    }
    FolderChain(const FolderChain&) = delete;
    FolderChain& operator=(const FolderChain&) = delete;
    // Removes the chain, which no path text may be long enough to remove: level by level, each one's own
    // folder first moved up in its place.
    ~FolderChain() {
        ::close(fd_);
        const int top = ::open(top_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const std::string moved = name_ + ".below";
        for (;;) {
            const int level = ::openat(top, name_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (level < 0) {
                break;
            }
            const bool deeper = ::renameat(level, name_.c_str(), top, moved.c_str()) == 0;
            std::error_code ignored;
            for (const auto& entry :
                 std::filesystem::directory_iterator("/proc/self/fd/" + std::to_string(level), ignored)) {
                std::filesystem::remove_all(entry.path(), ignored);
            }
            ::close(level);
            ::unlinkat(top, name_.c_str(), AT_REMOVEDIR);
            if (!deeper || ::renameat(top, moved.c_str(), top, name_.c_str()) != 0) {
                break;
            }
        }
        ::close(top);
    }

    // Goes down into a folder of the one held, made when missing.
    void below(const std::string& name) {
        ::mkdirat(fd_, name.c_str(), 0755);
        const int next = ::openat(fd_, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0) {
            throw std::runtime_error("cannot enter " + name);
        }
        ::close(fd_);
        fd_ = next;
    }

    // A folder, a file or a link in the folder held.
    void folder(const std::string& name) const {
        if (::mkdirat(fd_, name.c_str(), 0755) != 0) {
            throw std::runtime_error("cannot make " + name);
        }
    }
    void file(const std::string& name, const std::string& content) const {
        const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
            throw std::runtime_error("cannot write " + name);
        }
        ::close(fd);
    }
    void link(const std::string& name, const std::string& target) const {
        if (::symlinkat(target.c_str(), fd_, name.c_str()) != 0) {
            throw std::runtime_error("cannot link " + name);
        }
    }

    bool has(const std::string& name) const {
        struct stat info {};
        return ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    }

private:
    std::filesystem::path top_;
    std::string name_;
    int fd_;
};

// The Windows path of a chain's deepest folder below a drive's root ("E:\"):
// the name and a backslash, depth times.
inline std::string chainPath(const std::string& driveRoot, int depth, const std::string& name = "a") {
    std::string path = driveRoot;
    for (int i = 0; i < depth; ++i) {
        path += name + "\\";
    }
    return path;
}

} // namespace qv::test
