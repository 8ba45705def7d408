/*
 * Finds the running program's file through /proc/self/exe and gives its folder and names in
 * Windows text. The path comes from reading that link. The identity checks stat the file the link
 * leads to instead, so they match that file under any name.
 */
#include "platform/system/self.h"

#include "platform/system/paths.h"

#include <system_error>

#include <sys/stat.h>

namespace qv::sys {

std::filesystem::path ownHostPath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

bool isOwnProgramFile(const FileIdentity& file) {
    struct stat own {};
    return ::stat("/proc/self/exe", &own) == 0 && identityOf(own) == file;
}

bool isOwnProgramFile(const struct stat& info) {
    return isOwnProgramFile(identityOf(info));
}

std::string ownFolder() {
    return windowsPath(ownHostPath().parent_path()).value_or(std::string());
}

std::string ownFileName() {
    return windowsName(ownHostPath().filename().string());
}

std::string ownName() {
    const std::string name = ownFileName();
    const auto dot = name.rfind('.');
    // Only the last dot ends the name. A name whose only dot is its first character is kept whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace qv::sys
