#include "platform/system/drives.h"

namespace qv::sys {
std::vector<Drive> drives() {
    return {};
}
std::optional<Drive> findDrive(char) {
    return std::nullopt;
}
int driveType(std::string_view) {
    return NoSuchDrive;
}
std::string volumeName(char) {
    return {};
}
std::vector<Drive> parseDriveTable(std::string_view) {
    return {};
}
std::vector<Drive> drivesFromMountInfo(std::string_view, const std::filesystem::path&) {
    return {};
}
} // namespace qv::sys
