#pragma once
// The current date and time, and their texts in the regional forms the programs show.

#include <optional>
#include <string>
#include <string_view>

namespace qv::sys {

struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The local date and time; QUORVEX_NOW ("2026-12-12 10:00:00") fixes it for tests and their children.
DateTime now();

// The date in the user's short-date form from the host locale (LC_TIME), years with four digits;
// QUORVEX_DATE_FORMAT (a strftime format such as "%d/%m/%Y") replaces the locale's form.
std::string shortDate(const DateTime& when);

// The time in the user's time form from the host locale; QUORVEX_TIME_FORMAT replaces it.
std::string timeText(const DateTime& when);

// Whole calendar days from one date to another (negative when to lies before from); times are ignored.
long daysBetween(const DateTime& from, const DateTime& to);

// A date in the form "dd/mm/yyyy" (one or two digits for day and month); empty when it is none.
std::optional<DateTime> parseDayMonthYear(std::string_view text);

} // namespace qv::sys
