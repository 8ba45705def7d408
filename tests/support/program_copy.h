#pragma once
// Lays copies of real programs out for tests that start them. A program file
// still open for writing cannot be started ("text file busy"), and a descriptor
// open while any child is forked stays open in that child. So the copy is
// written under a temporary name through a descriptor no child inherits, closed,
// and only then renamed to the name that gets started.
#include "platform/system/file_descriptor.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {

enum class ExistingProgram {
    Replace, // a new file takes the name; a process running the old one goes on running it
    Keep,    // the file already there stays: processes started from it run the very same file
};

namespace detail {

// Reports the failure errno names, after removing the partial copy if there is one.
[[noreturn]] inline void failCopy(const std::string& what, const std::filesystem::path& path,
                                  const std::filesystem::path& partial = {}) {
    const std::error_code error(errno, std::generic_category());
    if (!partial.empty())
        ::unlink(partial.c_str());
    throw std::filesystem::filesystem_error("program copy: " + what, path, error);
}

} // namespace detail

inline void copyProgram(const std::filesystem::path& source, const std::filesystem::path& target,
                        ExistingProgram existing = ExistingProgram::Replace) {
    std::filesystem::create_directories(target.parent_path());
    if (existing == ExistingProgram::Keep && std::filesystem::exists(target))
        return;
    const sys::FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0)
        detail::failCopy("cannot read", source);
    const std::filesystem::path part = target.string() + ".part-" + std::to_string(::getpid());
    sys::FileDescriptor out(::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700));
    if (out.get() < 0)
        detail::failCopy("cannot create", part);
    for (off_t done = 0; done < info.st_size;) {
        const ssize_t sent = ::sendfile(out.get(), in.get(), &done, static_cast<size_t>(info.st_size - done));
        if (sent <= 0)
            detail::failCopy("cannot write", part, part);
    }
    if (::close(out.release()) != 0 || ::rename(part.c_str(), target.c_str()) != 0)
        detail::failCopy("cannot place", target, part);
}

} // namespace qv::test
