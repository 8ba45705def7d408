#include "platform/system/paths.h"

namespace qv::sys {
std::optional<std::filesystem::path> hostPath(std::string_view) {
    return std::nullopt;
}
std::optional<std::string> windowsPath(const std::filesystem::path&) {
    return std::nullopt;
}
std::string windowsName(std::string_view h) {
    return std::string(h);
}
std::string hostName(std::string_view w) {
    return std::string(w);
}
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a == b;
}
bool nameLess(std::string_view a, std::string_view b) {
    return a < b;
}
std::u32string foldedName(std::string_view) {
    return {};
}
} // namespace qv::sys
