/*
 * Checks the clock layer. QUORVEX_NOW pins now(), dates and times follow the locale or the format
 * variables, whole calendar days are counted between DateTimes, and day/month/year text is parsed
 * strictly. Each ScopedEnv sets its variable only for its scope, so a later one overrides an
 * earlier one.
 */
#include "platform/system/clock.h"

#include "tests/platform/system/temp_drive.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

namespace qv::sys {
namespace {

using qv::test::ScopedEnv;

TEST(ClockTest, TheClockCanBeFixed) {
    const ScopedEnv fixed("QUORVEX_NOW", "2010-02-11 09:05:03");
    EXPECT_EQ(now(), (DateTime{2010, 2, 11, 9, 5, 3}));
    const ScopedEnv dateOnly("QUORVEX_NOW", "2026-12-12");
    EXPECT_EQ(now(), (DateTime{2026, 12, 12, 0, 0, 0}));
    const ScopedEnv garbage("QUORVEX_NOW", "2026-13-40 99:00:00");
    // Month 13 makes the value unusable, so only a loose bound on the real year can be checked.
    EXPECT_GE(now().year, 2024); // an unusable value leaves the real clock
}

TEST(ClockTest, RegionalTextsFollowTheLocaleWithFourDigitYears) {
    const ScopedEnv locale("LC_ALL", "C");
    const DateTime when{2010, 2, 11, 9, 5, 3};
    EXPECT_EQ(shortDate(when), "02/11/2010");
    EXPECT_EQ(timeText(when), "09:05:03");
    const ScopedEnv dateForm("QUORVEX_DATE_FORMAT", "%d/%m/%Y");
    const ScopedEnv timeForm("QUORVEX_TIME_FORMAT", "%H:%M");
    EXPECT_EQ(shortDate(when), "11/02/2010");
    EXPECT_EQ(timeText(when), "09:05");
}

TEST(ClockTest, WholeCalendarDays) {
    const struct {
        DateTime from;
        DateTime to;
        long days;
    } cases[] = {
        {{2010, 2, 11, 23, 59, 0}, {2010, 2, 12, 0, 1, 0}, 1},
        {{2010, 2, 11}, {2010, 2, 18}, 7},
        {{2010, 2, 11}, {2010, 2, 11, 23}, 0},
        {{2010, 2, 11}, {2026, 12, 12}, 6148},
        {{2024, 2, 28}, {2024, 3, 1}, 2},
        {{2010, 2, 18}, {2010, 2, 11}, -7},
    };
    // Days count calendar dates, not 24-hour spans: 23:59 to 00:01 the next day is 1, the leap day
    // makes 28 Feb to 1 Mar 2024 come to 2, and reversed order gives a negative count.
    for (const auto& c : cases)
        EXPECT_EQ(daysBetween(c.from, c.to), c.days);
}

TEST(ClockTest, ParsesDayMonthYear) {
    EXPECT_EQ(parseDayMonthYear("11/02/2010"), (DateTime{2010, 2, 11}));
    EXPECT_EQ(parseDayMonthYear("1/2/2010"), (DateTime{2010, 2, 1}));
    for (const char* bad : {"", "11/02/10", "31/02/2010", "11-02-2010", "aa/02/2010", "11/13/2010",
                            "0/1/2010", "11/02/2010 ", "-1/02/2010"})
        EXPECT_EQ(parseDayMonthYear(bad), std::nullopt) << bad;
}

} // namespace
} // namespace qv::sys
