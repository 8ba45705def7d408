#include "platform/system/attributes.h"

namespace qv::sys {
std::optional<int> getAttributes(std::string_view) {
    return std::nullopt;
}
bool setAttributes(std::string_view, int) {
    return false;
}
std::optional<int> hostAttributes(const std::filesystem::path&) {
    return std::nullopt;
}
bool setHostAttributes(const std::filesystem::path&, int) {
    return false;
}
} // namespace qv::sys
