#include "platform/system/self.h"

namespace qv::sys {
std::string ownFolder() {
    return {};
}
std::string ownName() {
    return {};
}
std::string ownFileName() {
    return {};
}
std::filesystem::path ownHostPath() {
    return {};
}
} // namespace qv::sys
