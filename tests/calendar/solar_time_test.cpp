#include "calendar/solar_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovi {
namespace {

std::int64_t beijing(int y, int mo, int d, int h, int mi) {
    return epochSeconds({{y, mo, d}, h, mi, 0});
}

// Published values of the equation of time (apparent minus mean solar time).
TEST(EquationOfTime, AgreesWithPublishedValues) {
    const struct {
        std::int64_t moment;
        double seconds;
        double tolerance;
        const char* source;
    } cases[] = {
        // Worked example of the higher-accuracy method in Meeus, Astronomical Algorithms:
        // 1992-10-13 0h TD, E = +13m42.6s (TD is about a minute ahead of UT then).
        {beijing(1992, 10, 13, 7, 59), 822.6, 2.0, "Meeus 1992-10-13"},
        // A table from an ephemeris program (UTC), whose author gives it as agreeing with the
        // other methods within two seconds: -1.80 s at 1999-04-16 0:00, +0.55 s at 4:00.
        {beijing(1999, 4, 16, 8, 0), -1.80, 2.0, "1999-04-16 0:00 UTC"},
        {beijing(1999, 4, 16, 12, 0), 0.55, 2.0, "1999-04-16 4:00 UTC"},
        // The naval observatory's almanac: zero at 02:00 UT1 on 2011-04-16.
        {beijing(2011, 4, 16, 10, 0), 0.0, 1.0, "2011-04-16 2:00 UT1"},
        // The yearly extremes in the tables of mean values: about -14.3 min on 12 February,
        // +16.4 min on 3 November.
        {beijing(2024, 2, 12, 12, 0), -14.3 * 60, 12.0, "February minimum"},
        {beijing(2024, 11, 3, 12, 0), 16.4 * 60, 12.0, "November maximum"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(equationOfTimeSeconds(c.moment), c.seconds, c.tolerance) << c.source;
    }
}

TEST(TrueSolarTime, FourMinutesADegreeFromBeijingsMeridianPlusTheEquation) {
    const std::int64_t t = beijing(2024, 3, 15, 9, 0);
    const double equation = equationOfTimeSeconds(t);
    // Mid-March the apparent Sun is about nine minutes behind the mean one.
    EXPECT_NEAR(equation, -9.0 * 60, 30.0);
    EXPECT_EQ(trueSolarOffsetSeconds(120.0, t), std::llround(equation));
    // Urumqi, 87.6° E: 32.4° west of 120° E is 129.6 minutes.
    EXPECT_EQ(trueSolarOffsetSeconds(87.6, t), std::llround(-32.4 * 240 + equation));
    EXPECT_EQ(trueSolarOffsetSeconds(135.0, t), std::llround(15.0 * 240 + equation));
}

TEST(SummerTime, PeriodsOf1986To1991) {
    EXPECT_EQ(chinaSummerTimePeriods().size(), 6u);
    const struct {
        DateTime clock;
        bool inside;
    } cases[] = {
        {{{1986, 5, 4}, 1, 59, 0}, false}, {{{1986, 5, 4}, 3, 0, 0}, true},
        {{{1986, 9, 14}, 1, 59, 0}, true}, {{{1986, 9, 14}, 2, 0, 0}, false},
        {{{1988, 7, 1}, 12, 0, 0}, true},  {{{1991, 9, 15}, 1, 0, 0}, true},
        {{{1991, 9, 16}, 1, 0, 0}, false}, {{{1992, 7, 1}, 12, 0, 0}, false},
        {{{1985, 7, 1}, 12, 0, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(summerTimePeriodOf(c.clock).has_value(), c.inside)
            << c.clock.date.year << "-" << c.clock.date.month << "-" << c.clock.date.day << " "
            << c.clock.hour << ":" << c.clock.minute;
    }
}

TEST(DateTimeOfSeconds, InvertsEpochSeconds) {
    for (const DateTime m : {DateTime{{1969, 12, 31}, 23, 59, 59}, DateTime{{2024, 2, 29}, 0, 0, 0},
                             DateTime{{1, 1, 1}, 12, 30, 5}, DateTime{{9999, 12, 31}, 23, 0, 1}}) {
        const DateTime back = dateTimeOfSeconds(epochSeconds(m));
        EXPECT_EQ(back.date, m.date);
        EXPECT_EQ(back.hour, m.hour);
        EXPECT_EQ(back.minute, m.minute);
        EXPECT_EQ(back.second, m.second);
    }
}

}  // namespace
}  // namespace tovi
