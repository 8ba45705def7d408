#include "platform/system/clock.h"

namespace qv::sys {
DateTime now() {
    return {};
}
std::string shortDate(const DateTime&) {
    return {};
}
std::string timeText(const DateTime&) {
    return {};
}
long daysBetween(const DateTime&, const DateTime&) {
    return 0;
}
std::optional<DateTime> parseDayMonthYear(std::string_view) {
    return std::nullopt;
}
} // namespace qv::sys
