#pragma once
// The small stores the programs share in the user's configuration folder.

#include "platform/system/file_descriptor.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace qv::sys {

// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
std::filesystem::path userConfigFolder();

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share).
std::filesystem::path userDataFolder();

// One of the small stores the programs share in the user's configuration ($XDG_CONFIG_HOME/quorvex/name).
std::filesystem::path userStorePath(std::string_view name);

// A store file opened (created when missing) and locked whole for one read-modify-write, so that every
// program sees it either before or after another program's change, never halfway.
class LockedStoreFile {
public:
    explicit LockedStoreFile(const std::filesystem::path& path);

    bool valid() const { return fd_.valid(); }
    std::string read() const;
    // Replaces the whole content.
    bool write(std::string_view content) const;

private:
    // Closing releases the lock.
    FileDescriptor fd_;
};

} // namespace qv::sys
