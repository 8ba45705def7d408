#include "platform/system/ansi.h"

namespace qv::sys {
std::string toAnsi(std::string_view utf8) {
    return std::string(utf8);
}
std::string fromAnsi(std::string_view w) {
    return std::string(w);
}
} // namespace qv::sys
