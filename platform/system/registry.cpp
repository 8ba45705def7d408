#include "platform/system/registry.h"

namespace qv::sys {
bool writeRunOnce(std::string_view, std::string_view) {
    return false;
}
bool regWrite(std::string_view, std::string_view) {
    return false;
}
std::vector<std::pair<std::string, std::string>> runOnceValues() {
    return {};
}
std::filesystem::path runOnceStorePath() {
    return {};
}
std::filesystem::path autostartEntryPath() {
    return {};
}
std::optional<std::string> deleteCommandPath(std::string_view) {
    return std::nullopt;
}
LogonRunResult runLogonCommands() {
    return {};
}
} // namespace qv::sys
