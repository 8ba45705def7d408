/*
 * Resolves the per-user XDG folders and the store files below the configuration folder, and opens
 * a store under an exclusive flock. LockedStoreFile creates the folder and the file as needed,
 * locks in its constructor and keeps the lock until its descriptor closes. Both read and write
 * start at offset zero, so the whole content can be read, changed and replaced under one lock.
 */
#include "platform/system/user_store.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace qv::sys {

namespace fs = std::filesystem;

namespace {

// An XDG folder: the variable when it holds an absolute path, else its place below the home folder.
fs::path userFolder(const char* variable, const char* fallbackBelowHome) {
    // An empty or relative value is ignored: XDG_CONFIG_HOME="cfg" gives $HOME/.config.
    if (const char* folder = std::getenv(variable); folder && *folder == '/') {
        return folder;
    }
    const char* home = std::getenv("HOME");
    // Without HOME, the folder falls back below "/".
    return fs::path(home ? home : "/") / fallbackBelowHome;
}

} // namespace

fs::path userConfigFolder() {
    return userFolder("XDG_CONFIG_HOME", ".config");
}

fs::path userDataFolder() {
    return userFolder("XDG_DATA_HOME", ".local/share");
}

fs::path userStorePath(std::string_view name) {
    return userConfigFolder() / "quorvex" / name;
}

LockedStoreFile::LockedStoreFile(const fs::path& path) {
    std::error_code error;
    // Errors are ignored here; a folder that could not be made shows up as open failing.
    fs::create_directories(path.parent_path(), error);
    fd_.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    // flock waits for any other holder. If locking fails, the descriptor is closed, so valid() is
    // false and no caller uses an unlocked file.
    if (fd_.valid() && ::flock(fd_.get(), LOCK_EX) != 0) {
        fd_.reset();
    }
}

std::string LockedStoreFile::read() const {
    std::string content;
    char buffer[4096];
    if (::lseek(fd_.get(), 0, SEEK_SET) != 0) {
        return content;
    }
    for (ssize_t got; (got = ::read(fd_.get(), buffer, sizeof buffer)) > 0;) {
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

bool LockedStoreFile::write(std::string_view content) const {
    // Truncating first ensures shorter content leaves no old tail behind.
    if (::ftruncate(fd_.get(), 0) != 0 || ::lseek(fd_.get(), 0, SEEK_SET) != 0) {
        return false;
    }
    // Everything goes in one write call, and a short write reports false.
    return ::write(fd_.get(), content.data(), content.size()) == static_cast<ssize_t>(content.size());
}

} // namespace qv::sys
