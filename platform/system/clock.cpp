/*
 * Gives the current local date and time, which the QUORVEX_NOW variable can pin to a fixed value.
 * It formats dates and times in the user's LC_TIME forms, which variables can override, counts
 * calendar days between dates and parses day/month/year text. DateTime carries year, month, day,
 * hour, minute and second as plain ints. Each formatting call makes its own locale and frees it
 * again.
 */
#include "platform/system/clock.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace qv::sys {
namespace {

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits of one number: "12a" and "" are rejected.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

bool isValidDate(int year, int month, int day) {
    using namespace std::chrono;
    // ok() rejects impossible days such as 2025-02-29.
    return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

// "2026-12-12 10:00:00" or "2026-12-12".
std::optional<DateTime> parseFixedNow(std::string_view text) {
    // Only the two fixed lengths are accepted; each field sits at a fixed offset.
    if (text.size() != 10 && text.size() != 19) {
        return std::nullopt;
    }
    const auto year = number(text.substr(0, 4));
    const auto month = number(text.substr(5, 2));
    const auto day = number(text.substr(8, 2));
    if (!year || !month || !day || text[4] != '-' || text[7] != '-' || !isValidDate(*year, *month, *day)) {
        return std::nullopt;
    }
    DateTime when{*year, *month, *day, 0, 0, 0};
    if (text.size() == 19) {
        const auto hour = number(text.substr(11, 2));
        const auto minute = number(text.substr(14, 2));
        const auto second = number(text.substr(17, 2));
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':' || !hour || !minute || !second ||
            *hour > 23 || *minute > 59 || *second > 59) {
            return std::nullopt;
        }
        when.hour = *hour, when.minute = *minute, when.second = *second;
    }
    return when;
}

// The user's regional forms come from LC_TIME; years always get four digits.
std::string regionalFormat(const char* overrideVariable, nl_item item, locale_t locale) {
    // An override is used as it stands, without the year rewriting below.
    if (const char* format = std::getenv(overrideVariable)) {
        return format;
    }
    std::string format = nl_langinfo_l(item, locale);
    // Example: "%d.%m.%y" becomes "%d.%m.%Y". "%D" expands to "%m/%d/%Y", and the extra 6 added to
    // the loop's 2 steps past all eight inserted characters.
    for (std::size_t pos = 0; (pos = format.find('%', pos)) != std::string::npos && pos + 1 < format.size();
         pos += 2) {
        if (format[pos + 1] == 'y') {
            format[pos + 1] = 'Y';
        } else if (format[pos + 1] == 'D') {
            format.replace(pos, 2, "%m/%d/%Y"), pos += 6;
        }
    }
    return format;
}

std::string formatted(const DateTime& when, const char* overrideVariable, nl_item item) {
    // If the user's locale cannot be made, the C locale is used.
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale) {
        locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }
    const std::string format = regionalFormat(overrideVariable, item, locale);
    std::tm parts{};
    parts.tm_year = when.year - 1900;
    parts.tm_mon = when.month - 1;
    parts.tm_mday = when.day;
    parts.tm_hour = when.hour;
    parts.tm_min = when.minute;
    parts.tm_sec = when.second;
    // -1 lets strftime work out daylight saving itself.
    parts.tm_isdst = -1;
    char text[128] = {};
    // strftime_l returns 0 when the result does not fit in 128 bytes, which gives an empty string.
    const std::size_t length = strftime_l(text, sizeof text, format.c_str(), &parts, locale);
    freelocale(locale);
    return std::string(text, length);
}

std::chrono::sys_days calendarDay(const DateTime& when) {
    using namespace std::chrono;
    return sys_days{year_month_day{std::chrono::year{when.year},
                                   std::chrono::month{static_cast<unsigned>(when.month)},
                                   std::chrono::day{static_cast<unsigned>(when.day)}}};
}

} // namespace

DateTime now() {
    // A QUORVEX_NOW value that does not parse is ignored, and the system clock is used.
    if (const char* fixed = std::getenv("QUORVEX_NOW")) {
        if (const auto when = parseFixedNow(fixed)) {
            return *when;
        }
    }
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string shortDate(const DateTime& when) {
    return formatted(when, "QUORVEX_DATE_FORMAT", D_FMT);
}

std::string timeText(const DateTime& when) {
    return formatted(when, "QUORVEX_TIME_FORMAT", T_FMT);
}

long daysBetween(const DateTime& from, const DateTime& to) {
    // Only dates count, not times of day; the count is negative when to is earlier. Example: 31
    // Dec 2025 to 1 Jan 2026 is 1.
    return static_cast<long>((calendarDay(to) - calendarDay(from)).count());
}

std::optional<DateTime> parseDayMonthYear(std::string_view text) {
    const auto first = text.find('/');
    // Exactly the first two slashes split the text; fewer than two means no date.
    const auto second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view dayText = text.substr(0, first);
    const std::string_view monthText = text.substr(first + 1, second - first - 1);
    const std::string_view yearText = text.substr(second + 1);
    // Day and month take one or two digits and the year takes exactly four. Example: "5/3/2026" is
    // 5 March 2026, and "05/03/26" is rejected.
    if (dayText.size() > 2 || monthText.size() > 2 || yearText.size() != 4) {
        return std::nullopt;
    }
    const auto day = number(dayText);
    const auto month = number(monthText);
    const auto year = number(yearText);
    if (!day || !month || !year || *day < 1 || *month < 1 || !isValidDate(*year, *month, *day)) {
        return std::nullopt;
    }
    return DateTime{*year, *month, *day, 0, 0, 0};
}

} // namespace qv::sys
